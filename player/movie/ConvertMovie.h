#pragma once

namespace vantor {

// The menu command that converts the open movie's file between its forms:
// a compressed movie is decompressed, an uncompressed one compressed at level
// 9. A failure is shown in a message box; CurrentMovie, the movie in the
// control and the menu item's caption are left as they are.
void mnuCompress_Click();

} // namespace vantor
