#pragma once

#include <QString>

namespace platform {
class ComponentService;
class LibraryService;
}

namespace setup {

// The program ids of the two components the setup program looks for by
// creating an object.
inline constexpr char PngProgId[] = "pnglib.cpng";
inline constexpr char XmlProgId[] = "msxml.domdocument";

// What one check found; error is the description the log shows after "> "
// when the component is missing.
struct CheckOutcome {
    bool found = false;
    QString error;
};

// Creates an object of the class through the platform's component layer and
// releases it at once.
CheckOutcome checkObject(platform::ComponentService& components, const QString& progId);

// Looks the file up in its folder as the player's library loading does, its
// name in any letter case; a file that is simply missing has no error
// description.
CheckOutcome checkFile(platform::LibraryService& libraries, const QString& folder, const QString& name);

} // namespace setup
