#include "device/screen_registry.h"

#include <cctype>

bool Switch::matches(std::string_view arg) const {
  const size_t equals = name.find('=');
  const bool any_value = equals != std::string::npos && equals + 1 < name.size() &&
                         std::isupper(static_cast<unsigned char>(name[equals + 1]));
  if (!any_value) return arg == name;
  return arg.substr(0, equals + 1) == std::string_view(name).substr(0, equals + 1);
}

void ScreenRegistry::add(const std::string& name, Factory factory, std::vector<Switch> switches) {
  _factories[name] = {
      [factory = std::move(factory)](Globals& g, const Record&) { return factory(g); },
      std::move(switches)};
}

void ScreenRegistry::add_game(const std::string& name, GameFactory factory,
                              std::vector<Switch> switches) {
  _factories[name] = {std::move(factory), std::move(switches)};
}

bool ScreenRegistry::has(std::string_view name) const {
  return _factories.find(name) != _factories.end();
}

std::unique_ptr<Node> ScreenRegistry::build(std::string_view name, Globals& globals,
                                            const Record& pick) const {
  auto it = _factories.find(name);
  if (it == _factories.end()) return nullptr;
  std::unique_ptr<Node> screen = it->second.factory(globals, pick);
  if (screen && screen->name.empty()) screen->name = std::string(name);
  return screen;
}

std::vector<std::string> ScreenRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : _factories) out.push_back(name);
  return out;
}

const std::vector<Switch>& ScreenRegistry::switches(std::string_view name) const {
  static const std::vector<Switch> none;
  auto it = _factories.find(name);
  return it == _factories.end() ? none : it->second.switches;
}

void ScreenRegistry::remove(std::string_view name) {
  if (auto it = _factories.find(name); it != _factories.end()) _factories.erase(it);
}
