#pragma once

namespace swf {

// Memory the thumbnail process may take in all.
inline constexpr unsigned long long thumbnailMemoryLimit = 1ULL << 30;
// Past this the process ends with RenderStatus::GaveUp, wherever it is:
// the file managers that call a thumbnailer wait for it.
inline constexpr unsigned thumbnailHardLimitSeconds = 5;

// Caps the process's address space and wall-clock time. Under
// AddressSanitizer, whose shadow memory needs a large address space, only
// the time is capped.
void limitThumbnailResources();

} // namespace swf
