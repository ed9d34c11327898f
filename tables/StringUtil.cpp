/*
 * Cuts at the first dot, so "a.b.bytes" gives "a".
 */
#include "tables/StringUtil.h"

namespace Vyx {

std::string StringUtil::WithoutExtension(std::string_view text) {
    return std::string(text.substr(0, text.find('.')));
}

}  // namespace Vyx
