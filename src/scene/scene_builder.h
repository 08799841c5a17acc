// Builds the game's scene from its file: the object tree, components with
// their configuration, references between them, templates, and the buttons'
// click actions. A bad file stops before anything runs, with one message.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene.h"
#include "scene/component_registry.h"

namespace cove {

struct SceneFile {
  nlohmann::json json;
  std::string name;  // for messages
};

// How deep the file's JSON may nest (objects and lists together). The game's
// own scene goes about 20 deep; every level of objects takes two (the object
// and its children list).
inline constexpr int kMaxSceneDepth = 256;
// The largest scene file read: many times the game's own (0.6 MB).
inline constexpr uintmax_t kMaxSceneBytes = 64u << 20;

// Reads and parses a scene file; throws SceneError naming the file.
SceneFile LoadSceneFile(const std::filesystem::path& path);
// Parses a scene file's text; name is the file as messages name it. Throws
// SceneError for text that is not JSON or nests past kMaxSceneDepth.
SceneFile ParseSceneFile(const std::string& text, const std::string& name);

class SceneBuilder {
 public:
  SceneBuilder(const ComponentRegistry& registry, std::shared_ptr<const nlohmann::json> file);

  // Builds every object of the file into the scene. Throws SceneError, before
  // any component has come to life, when the file is not sound; every
  // template is built once on the side to check it too.
  void Build(Scene& scene);

 private:
  const ComponentRegistry& registry_;
  std::shared_ptr<const nlohmann::json> file_;
};

// Builds a scene file's contents into a fresh scene (the usual entry point).
void BuildScene(Scene& scene, const SceneFile& file);

}  // namespace cove
