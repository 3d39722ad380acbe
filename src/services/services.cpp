#include "services/services.h"

#include <system_error>

namespace {
const std::filesystem::path& ensure_folder(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}
}  // namespace

Services::Services(const std::filesystem::path& folder, const std::vector<std::string>& args)
    : user_folder(ensure_folder(folder)),
      save(Save::path_for_args(user_folder, args)),
      bank(save),
      settings(Settings::path_for_args(user_folder, args)) {}
