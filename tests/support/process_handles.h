#pragma once
// What this process holds of the system's resources, for leak checks: kernel handles, GDI objects
// and USER objects. Where Windows answers these questions directly, Wine does not:
// GetProcessHandleCount always answers 0 and GetGuiResources is not implemented. There the values
// below 0x10000 are probed, which Wine accepts in place of a whole handle.

#include <cstddef>

namespace testing_support {

// The number of handle values below 0x10000 for which GetHandleInformation succeeds.
std::size_t CountOpenHandles();

// GetGuiResources(GR_GDIOBJECTS); where that is not implemented, the values below 0x10000 that
// GetObjectType knows.
std::size_t CountGdiObjects();

// GetGuiResources(GR_USEROBJECTS); where that is not implemented, the values below 0x10000 that are
// windows of this process, menus, or icons and cursors.
std::size_t CountUserObjects();

}  // namespace testing_support
