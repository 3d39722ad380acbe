#include "services/install_layout.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace {

// Whether `path` lies inside `folder` (both made absolute and tidied first).
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  const std::filesystem::path p = path.lexically_normal();
  const std::filesystem::path f = (folder / "").lexically_normal();
  // A trailing separator leaves an empty last element; drop it before comparing.
  auto f_end = f.end();
  if (f_end != f.begin() && std::prev(f_end)->empty()) --f_end;
  return std::mismatch(f.begin(), f_end, p.begin(), p.end()).first == f_end;
}

std::filesystem::path executable_path() {
#if defined(__linux__)
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
#endif
  return {};
}

}  // namespace

std::filesystem::path data_folder_for(const InstallLayout& layout) {
  // Without a path of its own, or without an install layout configured, the
  // binary can only trust what it was built with.
  if (layout.executable.empty() || layout.data_from_binary.empty()) return layout.build_data;
  if (inside(layout.executable, layout.build_folder)) return layout.build_data;
  const std::filesystem::path beside =
      (layout.executable.parent_path() / layout.data_from_binary).lexically_normal();
  if (layout.holds_data(beside)) return beside;
  // A binary copied out of its prefix still finds the prefix it was built for.
  if (!layout.install_data.empty() && layout.holds_data(layout.install_data))
    return layout.install_data;
  return beside;
}

InstallLayout this_install() {
  InstallLayout layout;
  layout.executable = executable_path();
  layout.build_data = GLOMB_DATA_DIR;
#ifdef GLOMB_BUILD_DIR
  std::error_code ignored;
  layout.build_folder = std::filesystem::weakly_canonical(GLOMB_BUILD_DIR, ignored);
#endif
#ifdef GLOMB_DATA_FROM_BIN
  layout.data_from_binary = GLOMB_DATA_FROM_BIN;
#endif
#ifdef GLOMB_INSTALL_DATA_DIR
  layout.install_data = GLOMB_INSTALL_DATA_DIR;
#endif
  layout.holds_data = [](const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder / "palette.json", ignored);
  };
  return layout;
}
