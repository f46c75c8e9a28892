#pragma once
// How the code above reaches a Windows service that a test may need to replace.
//
// Each such service has an interface in platform/ (IInternet, IMsi, IShell, ...) and one real
// adapter, which the adapter's .cpp file makes available by defining RealService<IThat>(). Code
// above asks for the service with platform::Service<IThat>() at the moment it calls it; it never
// keeps its own copy of an implementation. A unit test, or the entry point of a test build of the
// whole program, puts a fake in its place with ReplaceServiceForTesting, an RAII guard that
// restores the previous one. That is the only way a fake reaches product code.
//
// The replacement is read by worker threads without a lock; install it before the work that uses
// it starts, and remove it after that work has ended.

#include <atomic>

namespace platform {

// Defined once for each interface, beside its real adapter.
template <class Interface>
Interface& RealService();

namespace detail {
template <class Interface>
inline std::atomic<Interface*> replacement{nullptr};
}  // namespace detail

template <class Interface>
Interface& Service() {
    Interface* fake = detail::replacement<Interface>.load();
    return fake ? *fake : RealService<Interface>();
}

template <class Interface>
class ReplaceServiceForTesting {
public:
    explicit ReplaceServiceForTesting(Interface& fake)
        : previous_(detail::replacement<Interface>.exchange(&fake)) {}
    ~ReplaceServiceForTesting() { detail::replacement<Interface>.store(previous_); }
    ReplaceServiceForTesting(const ReplaceServiceForTesting&) = delete;
    ReplaceServiceForTesting& operator=(const ReplaceServiceForTesting&) = delete;

private:
    Interface* previous_;
};

}  // namespace platform
