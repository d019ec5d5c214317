#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Sealed blobs: the form of every file the game writes for itself and of its
// font files. A blob is 8 random bytes (the stored initialisation vector)
// followed by the Blowfish-CBC encipherment of the payload, 0-7 random
// padding bytes and the payload length (32-bit little-endian), the whole
// rounded up to 8 bytes. The key and the vector mask come from programKeys().
// There is no integrity check: an opened blob is untrusted input.

// Appends the sealed form of payload to out (which may already hold bytes).
bool sealData(const uint8_t* payload, size_t length, std::vector<uint8_t>& out);

// Appends the payload of a sealed blob to out. False, with out as it was,
// for a blob shorter than 12 bytes, not a multiple of 8 long, or whose
// stored length does not fit (so payloads of 0-4 bytes never open).
bool openSealedData(const uint8_t* blob, size_t length, std::vector<uint8_t>& out);

// The shared cipher step: appends length bytes enciphered (direction 1) or
// deciphered (direction 0) in CBC mode under the program key and
// (iv XOR mask). False when length is not a multiple of 8.
bool sealCipherCore(int direction, const uint8_t iv[8], const uint8_t* data, size_t length, std::vector<uint8_t>& out);
