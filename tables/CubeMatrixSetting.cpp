/*
 * Fills a row object from four cells by position; the two list cells go through the shared
 * int-array conversion.
 */
#include "tables/CubeMatrixSetting.h"

#include "tables/LangExtenions.h"

namespace AppSettings {

void CubeMatrixSetting::Reload(const TabRow& row) {
    id = row.GetInt(0);
    type = row.GetInt(1);
    matrix = LangExtenions::Get_int_array(row, row.Cell(2), "");
    number = LangExtenions::Get_int_array(row, row.Cell(3), "");
}

}  // namespace AppSettings
