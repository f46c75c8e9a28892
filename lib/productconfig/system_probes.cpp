#include "lib/productconfig/system_probes.h"

#include "platform/os_version.h"
#include "platform/service.h"
#include "platform/token.h"

namespace productconfig {

bool IsWow64() { return platform::Service<platform::IOsVersion>().IsWow64Process().value_or(false); }

bool IsProcessElevated() {
    platform::IToken& tokens = platform::Service<platform::IToken>();
    platform::UniqueKernelHandle token;
    if (!tokens.OpenCurrentProcessToken(TOKEN_QUERY, token)) return false;
    TOKEN_ELEVATION elevation{};
    return tokens.GetTokenElevation(token.get(), elevation) && elevation.TokenIsElevated != 0;
}

}  // namespace productconfig
