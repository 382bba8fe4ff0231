#pragma once

#include <cstdint>

// Results of the file operations besides the run-time error numbers of a failed step
// (53 file not found, 58 file already exists, 75 path/file access, 76 path not found).
namespace ShellResult {

inline constexpr std::int32_t kSuccess = 0;
inline constexpr std::int32_t kSameFile = 113;               // source and destination are one
inline constexpr std::int32_t kCancelled = 117;              // the user stopped it or declined all
inline constexpr std::int32_t kDestinationInsideSource = 118; // a folder into itself
inline constexpr std::int32_t kInvalidPath = 1026;           // no such source, unusable target, or refused

} // namespace ShellResult
