#include "platform/DesCbc.h"

#include <bit>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tw::Crypto {
namespace {

// The tables of FIPS 46-3. Bits are numbered from 1 at the most significant end.

constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7,
};

constexpr uint8_t kPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                      2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr uint8_t kKeyChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1, 58, 50, 42, 34, 26, 18, 10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22, 14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4,
};

constexpr uint8_t kKeyChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};

constexpr uint8_t kKeyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

/// Each S-box as its four rows of sixteen outputs, in hex.
constexpr std::string_view kSBoxes[8] = {
    "e4d12fb83a6c59070f74e2d1a6cb9538"
    "41e8d62bfc973a50fc8249175b3ea06d",
    "f18e6b34972dc05a3d47f28ec01a69b5"
    "0e7ba4d158c6932fd8a13f42b67c05e9",
    "a09e63f51dc7b428d709346a285ecbf1"
    "d6498f30b12c5ae71ad069874fe3b52c",
    "7de3069a1285bc4fd8b56f03472c1ae9"
    "a690cb7df13e52843f06a1d8945bc72e",
    "2c417ab6853fd0e9eb2c47d150fa3986"
    "421bad78f9c5630eb8c71e2d6f09a453",
    "c1af92680d34e75baf427c9561de0b38"
    "9ef528c3704a1db6432c95fabe17608d",
    "4b2ef08d3c975a61d0b7491ae35c2f86"
    "14bdc37eaf6805926bd814a7950fe23c",
    "d2846fb1a93e50c71fd8a374c56b0e92"
    "7b419ce206adf35821e74a8dfc90356b",
};

/// Bit i of the result, counted from the most significant end, is bit table[i] of `in`, a number of `inBits`.
constexpr uint64_t Permute(uint64_t in, int inBits, std::span<const uint8_t> table) {
    uint64_t out = 0;
    for (const uint8_t from : table) out = out << 1 | (in >> (inBits - from) & 1);
    return out;
}

/// A rotation of the right half puts the six bits that the expansion gives each S-box at the foot of one byte, four
/// S-boxes in each of two words: the word rotated by 27 bits holds the inputs of these boxes, from its lowest byte up,
/// and the word rotated by 23 bits the inputs of the others.
constexpr int kBoxesOfFirstWord[4] = {0, 6, 4, 2};
constexpr int kBoxesOfSecondWord[4] = {1, 7, 5, 3};

struct Tables {
    /// Per byte of a block and value of that byte, its share of the permuted block.
    uint64_t initial[8][256];
    uint64_t final[8][256];
    /// Per byte of the two rotated words and value of that byte: the output of the S-box whose six bits are its
    /// lower ones, permuted by P. The upper two bits are another box's and make no difference.
    uint32_t rounds[2][4][256];
};

Tables MakeTables() {
    Tables tables{};
    uint8_t finalPermutation[64];
    for (int i = 0; i < 64; ++i) finalPermutation[kInitialPermutation[i] - 1] = static_cast<uint8_t>(i + 1);
    for (int byte = 0; byte < 8; ++byte) {
        for (uint64_t value = 0; value < 256; ++value) {
            const uint64_t placed = value << (56 - 8 * byte);
            tables.initial[byte][value] = Permute(placed, 64, kInitialPermutation);
            tables.final[byte][value] = Permute(placed, 64, finalPermutation);
        }
    }
    for (int word = 0; word < 2; ++word) {
        for (int byte = 0; byte < 4; ++byte) {
            const int box = (word == 0 ? kBoxesOfFirstWord : kBoxesOfSecondWord)[byte];
            for (int value = 0; value < 256; ++value) {
                // The outer bits choose the row, the inner four the column.
                const int input = value & 63;
                const int row = (input >> 4 & 2) | (input & 1), column = input >> 1 & 15;
                const char digit = kSBoxes[box][row * 16 + column];
                const uint64_t output = uint64_t(digit <= '9' ? digit - '0' : digit - 'a' + 10) << (28 - 4 * box);
                tables.rounds[word][byte][value] = static_cast<uint32_t>(Permute(output, 32, kPermutation));
            }
        }
    }
    return tables;
}

const Tables kTables = MakeTables();

uint64_t Permuted(const uint64_t (&table)[8][256], uint64_t block) {
    uint64_t out = 0;
#pragma GCC unroll 8
    for (int byte = 0; byte < 8; ++byte) out |= table[byte][block >> (56 - 8 * byte) & 0xFF];
    return out;
}

/// Blocks are big-endian.
uint64_t LoadBlock(const uint8_t* bytes) {
    uint64_t block;
    std::memcpy(&block, bytes, sizeof block);
    return std::endian::native == std::endian::little ? __builtin_bswap64(block) : block;
}

void StoreBlock(uint64_t block, uint8_t* bytes) {
    if (std::endian::native == std::endian::little) block = __builtin_bswap64(block);
    std::memcpy(bytes, &block, sizeof block);
}

uint64_t LoadBlock(std::string_view bytes, const char* what) {
    if (bytes.size() != 8) throw std::invalid_argument(std::string("A DES ") + what + " has 8 bytes");
    return LoadBlock(reinterpret_cast<const uint8_t*>(bytes.data()));
}

/// The round function f of the standard, on the right half.
inline uint32_t Round(uint32_t half, const std::array<uint32_t, 2>& subkey) {
    const auto& box = kTables.rounds;
    const uint32_t first = std::rotr(half, 27) ^ subkey[0];
    const uint32_t second = std::rotr(half, 23) ^ subkey[1];
    const auto byte = [](uint32_t word, int which) { return static_cast<uint8_t>(word >> (8 * which)); };
    return box[0][0][byte(first, 0)] ^ box[0][1][byte(first, 1)] ^ box[0][2][byte(first, 2)] ^
           box[0][3][byte(first, 3)] ^ box[1][0][byte(second, 0)] ^ box[1][1][byte(second, 1)] ^
           box[1][2][byte(second, 2)] ^ box[1][3][byte(second, 3)];
}

}  // namespace

DesCbcEncryption::DesCbcEncryption(std::string_view key, std::string_view iv)
    : m_chain(Permuted(kTables.initial, LoadBlock(iv, "IV"))) {
    constexpr uint32_t kHalf = (1u << 28) - 1;
    const uint64_t chosen = Permute(LoadBlock(key, "key"), 64, kKeyChoice1);
    uint32_t c = static_cast<uint32_t>(chosen >> 28), d = static_cast<uint32_t>(chosen & kHalf);
    for (int round = 0; round < 16; ++round) {
        const int shift = kKeyShifts[round];
        c = (c << shift | c >> (28 - shift)) & kHalf;
        d = (d << shift | d >> (28 - shift)) & kHalf;
        const uint64_t subkey = Permute(uint64_t{c} << 28 | d, 56, kKeyChoice2);
        for (int word = 0; word < 2; ++word) {
            uint32_t packed = 0;
            for (int byte = 0; byte < 4; ++byte) {
                const int box = (word == 0 ? kBoxesOfFirstWord : kBoxesOfSecondWord)[byte];
                packed |= static_cast<uint32_t>(subkey >> (42 - 6 * box) & 63) << (8 * byte);
            }
            m_subkeys[round][word] = packed;
        }
    }
}

// IP(plain ^ last cipher) is IP(plain) ^ the last rounds' output, as both permutations are of bits and one undoes the
// other: the permutations of a block run beside the rounds of its neighbours.
void DesCbcEncryption::Encrypt(uint8_t* blocks, size_t size) {
    // Copies, which the stores into the blocks cannot alias.
    const auto subkeys = m_subkeys;
    uint64_t chain = m_chain;
    for (uint8_t* block = blocks; block + 8 <= blocks + size; block += 8) {
        const uint64_t input = Permuted(kTables.initial, LoadBlock(block)) ^ chain;
        uint32_t left = static_cast<uint32_t>(input >> 32), right = static_cast<uint32_t>(input);
#pragma GCC unroll 8
        for (int round = 0; round < 16; round += 2) {
            left ^= Round(right, subkeys[round]);
            right ^= Round(left, subkeys[round + 1]);
        }
        chain = uint64_t{right} << 32 | left;
        StoreBlock(Permuted(kTables.final, chain), block);
    }
    m_chain = chain;
}

}  // namespace tw::Crypto
