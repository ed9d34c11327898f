/*
 * Fills a row object from three cells.
 */
#include "tables/CubeTipsSetting.h"

#include "tables/LangExtenions.h"

namespace AppSettings {

void CubeTipsSetting::Reload(const TabRow& row) {
    Id = row.GetInt(0);
    Number = row.GetInt(1);
    // Stores the id; `Lang::Data` looks up the text later.
    Tips = LangExtenions::Get_Lang(row, row.Cell(2), "");
}

}  // namespace AppSettings
