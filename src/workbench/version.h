// The program's version and title. The version is the project version of the
// build (CMakeLists.txt), its one place.
#pragma once

#ifndef WKALV_VERSION
#error "WKALV_VERSION is defined by the build from the project version"
#endif

namespace wkalv {

inline constexpr char kVersion[] = WKALV_VERSION;
// The main window's title while no file is open.
inline constexpr char kProgramTitle[] = "WKalv " WKALV_VERSION;

}  // namespace wkalv
