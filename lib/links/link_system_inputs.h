#pragma once
// What the link provider learns from the machine it runs on. The provider takes these through this
// interface so that a test can fix them; the program uses SystemLinkInputs.

#include <string>

namespace apputils {

class ILinkSystemInputs {
public:
    virtual ~ILinkSystemInputs() = default;
    // The one-line operating-system description; never fails. Read once, when a provider is built.
    virtual std::wstring GetOsDescription() const = 0;
    // The machine's own GUID; empty when it is missing. Read at every link that carries "hid".
    virtual std::wstring ReadMachineGuid() const = 0;
};

class SystemLinkInputs : public ILinkSystemInputs {
public:
    std::wstring GetOsDescription() const override;
    std::wstring ReadMachineGuid() const override;
};

}  // namespace apputils
