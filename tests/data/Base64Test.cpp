/*
 * Checks the Base64 coder through round trips, the double encoding that stored records use, and
 * the refusal of malformed text. Tables of plain structs feed the parameterized suites, and each
 * PrintTo names a failing case by its text. Decode returns an optional, so good text is compared
 * with a string and bad text with nullopt plus the message it leaves behind.
 */
#include "data/Base64.h"

#include <gtest/gtest.h>

#include <ostream>

#include "data/SaveStore.h"

namespace {

struct Vector {
    const char* bytes;
    const char* text;

    friend void PrintTo(const Vector& v, std::ostream* out) { *out << '"' << v.bytes << '"'; }
};

class Base64Vectors : public ::testing::TestWithParam<Vector> {};

TEST_P(Base64Vectors, EncodesAndDecodesTheStandardVectors) {
    EXPECT_EQ(Vyx::Base64::Encode(GetParam().bytes), GetParam().text);
    EXPECT_EQ(Vyx::Base64::Decode(GetParam().text), std::string(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         ::testing::Values(Vector{"", ""}, Vector{"f", "Zg=="},
                                           Vector{"fo", "Zm8="}, Vector{"foo", "Zm9v"},
                                           Vector{"foob", "Zm9vYg=="}, Vector{"fooba", "Zm9vYmE="},
                                           Vector{"foobar", "Zm9vYmFy"}));

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    // 256 bytes are 85 groups of three and one byte over, so this also passes through the padded
    // end. Bytes 0 to 5 give the eight characters checked next.
    const std::string text = Vyx::Base64::Encode(bytes);
    EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
    EXPECT_EQ(Vyx::Base64::Decode(text), bytes);
}

// The record's double encoding goes through a buffer in chunks; around the chunk's size it must
// still equal two whole passes.
TEST(Base64Test, TheDoubleEncodingEqualsTwoPassesAtEveryLength) {
    std::string text;
    for (std::size_t size = 0; size <= 3 * 1152 + 20; ++size) {
        EXPECT_EQ(Vyx::SaveStore::EncodeTwice(text), Vyx::Base64::Encode(Vyx::Base64::Encode(text)))
            << size;
        // Growing the text after the check keeps its length equal to size. The codes run from 33
        // to 122, so the text stays printable and repeats after 90 characters, out of step with
        // the chunk.
        text += static_cast<char>('!' + size % 90);
    }
}

struct BadText {
    const char* text;
    const char* error;

    friend void PrintTo(const BadText& b, std::ostream* out) { *out << '"' << b.text << '"'; }
};

class Base64Rejects : public ::testing::TestWithParam<BadText> {};

TEST_P(Base64Rejects, TextThatIsNotStrictBase64) {
    std::string error;
    EXPECT_EQ(Vyx::Base64::Decode(GetParam().text, &error), std::nullopt);
    EXPECT_EQ(error, GetParam().error);
}

// Positions count from 0, and padding may stand only at the very end, so "Zg==Zg==" fails at its
// first '='. In "Zh==" the h stands for 33, binary 100001; one byte uses just its top two bits,
// and the 1 left at the bottom is refused.
INSTANTIATE_TEST_SUITE_P(
    Strict, Base64Rejects,
    ::testing::Values(BadText{"Zg", "Base64 text length 2 is not a multiple of 4"},
                      BadText{"Zg=", "Base64 text length 3 is not a multiple of 4"},
                      BadText{"Z===", "invalid Base64 character at position 1"},
                      BadText{"Zg==Zg==", "invalid Base64 character at position 2"},
                      BadText{"Zm-v", "invalid Base64 character at position 2"},
                      BadText{" Zm9", "invalid Base64 character at position 0"},
                      BadText{"Zm9\n", "invalid Base64 character at position 3"},
                      BadText{"Zh==", "non-zero unused bits at the end of the Base64 text"},
                      BadText{"Zm9=", "non-zero unused bits at the end of the Base64 text"}));

}  // namespace
