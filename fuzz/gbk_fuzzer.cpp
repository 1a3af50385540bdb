// GBK decoding of arbitrary bytes, and the way back: whatever decodes must encode again and
// decode to the same text; whatever encodes must have been well-formed UTF-8.

#include "core/gbk.h"
#include "core/text.h"
#include "fuzzsupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace hmf;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const auto decoded = core::gbkToUtf8(input);
    if (decoded) {
        HMF_FUZZ_CHECK(core::isValidUtf8(*decoded));
        const auto encoded = core::utf8ToGbk(*decoded);
        HMF_FUZZ_CHECK(encoded.has_value());
        const auto again = core::gbkToUtf8(*encoded);
        HMF_FUZZ_CHECK(again && *again == *decoded);
    } else {
        HMF_FUZZ_CHECK(decoded.error().line >= 1 && !decoded.error().what.empty());
    }

    if (const auto encoded = core::utf8ToGbk(input)) {
        HMF_FUZZ_CHECK(core::isValidUtf8(input));
        const auto back = core::gbkToUtf8(*encoded);
        HMF_FUZZ_CHECK(back && *back == input);
    }
    return 0;
}
