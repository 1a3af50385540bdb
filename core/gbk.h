#pragma once
// The one place where GBK, the encoding of the data files on disk, meets the UTF-8 used inside
// the program, both ways with glibc iconv's GBK table (taken from iconv at build time).

#include "core/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace hmf::core {

// The UTF-8 text when the whole input decodes; otherwise an error (BadData, no file) that names
// the byte offset of the first sequence that does not and stands at that sequence's line.
Result<std::string> gbkToUtf8(std::string_view gbk);

// nullopt when some character of the text has no GBK form.
std::optional<std::string> utf8ToGbk(std::string_view utf8);

} // namespace hmf::core
