#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tw::Crypto {

/// Encryption with DES in CBC mode, a save's worth at a time. It gives the bytes of any standard DES, faster than a
/// general library: the chain is kept between the initial and the final permutation, so that a block waits only on
/// the sixteen rounds of the block before, and each round looks its S-boxes and P permutation up in one step.
class DesCbcEncryption {
public:
    /// Both have eight bytes; otherwise std::invalid_argument. The parity bits of the key are ignored.
    DesCbcEncryption(std::string_view key, std::string_view iv);

    /// Encrypts whole blocks in place, going on from the blocks of the call before.
    void Encrypt(uint8_t* blocks, size_t size);

private:
    /// Per round, the subkey in the two words that the round function reads.
    std::array<std::array<uint32_t, 2>, 16> m_subkeys;
    /// The last cipher block, initially permuted; the IV at first.
    uint64_t m_chain;
};

}  // namespace tw::Crypto
