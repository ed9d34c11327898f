/*
 * Saves the registered records one after another; a SaveGame record logs its own failure, so the
 * rest still get their turn.
 */
#include "data/SaveGameManager.h"

namespace Vyx {

void SaveGameManager::Save() {
    for (const auto& [type, record] : m_SaveGameDic) {
        record->Save();
    }
}

}  // namespace Vyx
