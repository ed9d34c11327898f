#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "data/ISaveGame.h"
#include "engine/Log.h"
#include "framework/FrameworkSingleton.h"

namespace Vyx {

/// Hands out the one loaded instance of each record type and saves them all at once. Lives on
/// the persistent "XFramework" object. Records are shared so that holders (GameData) keep
/// theirs even if an engine reset takes the manager down.
class SaveGameManager : public FrameworkSingleton<SaveGameManager> {
public:
    /// The record of type T, loaded from the store on the first request.
    template <class T>
    std::shared_ptr<T> GetSaveGame() {
        auto it = m_SaveGameDic.find(typeid(T));
        if (it == m_SaveGameDic.end()) {
            it = m_SaveGameDic.emplace(typeid(T), std::make_shared<T>(T::Load())).first;
        }
        return std::static_pointer_cast<T>(it->second);
    }

    /// Loads and registers T ahead of time; a type already registered is left as it is.
    template <class T>
    void AddSaveGame() {
        if (m_SaveGameDic.contains(typeid(T))) {
            engine::Log::Error("SaveGameManager: record type " + std::string(T::TYPE_NAME) +
                               " is already registered");
            return;
        }
        m_SaveGameDic.emplace(typeid(T), std::make_shared<T>(T::Load()));
    }

    /// Writes every registered record to the preference store.
    void Save();

private:
    std::map<std::type_index, std::shared_ptr<ISaveGame>> m_SaveGameDic;
};

}  // namespace Vyx
