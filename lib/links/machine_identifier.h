#pragma once
// The anonymous machine identifier ("hid") of web links: stable for one machine and one product,
// and not reversible to anything that names the machine or its user.

#include <array>
#include <string>

namespace apputils {

using Sha256Digest = std::array<unsigned char, 32>;

// SHA-256 of `bytes` through the system's CryptoAPI (the AES provider type, present from Windows
// XP SP3). Throws cpsutils::error naming the failed step and the system error code.
Sha256Digest ComputeSha256(const std::string& bytes);

// The value "MachineGuid" of HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Cryptography, read in the 64-bit
// view (it exists only there on 64-bit Windows); empty when it is missing or unreadable.
std::wstring ReadMachineGuid();

// The first 16 bytes of SHA-256 over the UTF-8 of `machineGuid`, one zero byte and the UTF-8 of
// `productIdentity`, as 32 lower-case hexadecimal digits. Empty when `machineGuid` is empty, and
// also when hashing fails: a link is still worth opening without the identifier.
std::wstring MakeMachineIdentifier(const std::wstring& machineGuid, const std::wstring& productIdentity);

}  // namespace apputils
