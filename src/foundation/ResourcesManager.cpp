/*
 * Finds or makes cached template entries, with one table per resource kind. The three-argument
 * CreateResource tries the cache, then LoadTemplate, and passes what it found to the four-argument
 * one, which alone adds entries.
 */
#include "foundation/ResourcesManager.h"

#include "engine/FileIo.h"
#include "engine/Log.h"
#include "engine/Templates.h"

// Kinds index the array of tables, so a negative one, or Max and above, must be stopped here
// before the cast to size_t.
bool ResourcesManager::IsKind(eResourceType type) {
  return static_cast<int>(type) >= 0 && type < eResourceType::Max;
}

std::optional<std::string> ResourcesManager::LoadTemplate(const std::string& name, const std::string& path) {
  const std::string full = path.empty() ? name : path + "/" + name;
  if (!engine::FileIo::IsContainedPath(full)) {
    engine::Log::Warning("resources: refused path \"" + full + "\"");
    return std::nullopt;
  }
  // A template is found by its object name; the folder only places it.
  if (!engine::Templates::IsRegistered(name)) {
    engine::Log::Warning("resources: no template \"" + full + "\"");
    return std::nullopt;
  }
  return name;
}

PrefabResource* ResourcesManager::CreatePrefabResource(const std::string& name, const std::string& path) {
  // The cast holds because entries of every kind are made as PrefabResource; a null result stays
  // null.
  return static_cast<PrefabResource*>(CreateResource(eResourceType::Prefab, name, path));
}

AbstractResource* ResourcesManager::FindResource(eResourceType eType, const std::string& name) const {
  if (!IsKind(eType)) return nullptr;
  const Table& table = _dicResource[static_cast<size_t>(eType)];
  const auto it = table.find(name);
  return it != table.end() ? it->second.get() : nullptr;
}

AbstractResource* ResourcesManager::CreateResource(eResourceType resourceType, const std::string& resourceName,
                                                   const std::string& resourcePath) {
  if (resourceName.empty() || !IsKind(resourceType)) return nullptr;
  // The folder is not part of the key: a name already cached is returned whatever path comes with
  // it.
  if (AbstractResource* cached = FindResource(resourceType, resourceName)) return cached;
  std::optional<std::string> loaded = LoadTemplate(resourceName, resourcePath);
  if (!loaded) return nullptr;
  return CreateResource(resourceType, resourceName, resourcePath, std::move(loaded));
}

AbstractResource* ResourcesManager::CreateResource(eResourceType resourceType, const std::string& resourceName,
                                                   const std::string& assetpath,
                                                   std::optional<std::string> objresource) {
  if (resourceName.empty() || !IsKind(resourceType)) return nullptr;
  Table& table = _dicResource[static_cast<size_t>(resourceType)];
  // One lookup both finds and reserves the slot. For a name already there the new template is
  // dropped, and pointers handed out earlier stay valid.
  auto [it, added] = table.try_emplace(resourceName);
  if (added) {
    auto resource = std::make_unique<PrefabResource>(resourceType, std::move(objresource));
    resource->InitLoad(resourceName, assetpath);
    it->second = std::move(resource);
  }
  return it->second.get();
}
