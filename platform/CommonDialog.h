#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class QWidget;

namespace platform {

// The stand-ins for the common file dialogs of comdlg32 (GetOpenFileName,
// GetSaveFileName, CommDlgExtendedError), driven by the classic file-name
// record. Text stays Unicode: every string field is a QString that holds what
// the Windows buffer would, NUL characters included. Input strings are read
// up to their first NUL, as the system reads C strings. Buffer lengths above
// 65536 count as 65536, the reach of the record's 16-bit offsets.

// The size of the record as first defined, before Windows 2000 added fields;
// the only size these stand-ins accept.
inline constexpr uint32_t OPENFILENAME_SIZE_VERSION_400 = 76;

inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr uint32_t OFN_EXTENSIONDIFFERENT = 0x400;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000;

// Extended error codes that CommDlgExtendedError reports.
inline constexpr uint32_t CDERR_STRUCTSIZE = 1;
inline constexpr uint32_t CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr uint32_t FNERR_BUFFERTOOSMALL = 12291;

struct OPENFILENAME {
    uint32_t lStructSize = 0;
    QWidget* hwndOwner = nullptr;
    void* hInstance = nullptr;
    // Pairs of display text and pattern, each followed by a NUL, the list
    // ending in a second NUL; several patterns in one pattern are separated
    // by ";".
    QString lpstrFilter;
    // Display text, NUL, pattern, NUL: on return the pattern of the filter in
    // use, for the caller to keep. Untouched when nMaxCustFilter is 0.
    QString lpstrCustomFilter;
    uint32_t nMaxCustFilter = 0;
    // The filter preselected, counted from 1; on return the one in use.
    uint32_t nFilterIndex = 0;
    // On entry the initial file name; on return the full path of the chosen
    // file, padded with NUL characters to nMaxFile.
    QString lpstrFile;
    uint32_t nMaxFile = 0;
    // On return the chosen file's name without its folder, padded with NUL
    // characters to nMaxFileTitle; untouched when it does not fit.
    QString lpstrFileTitle;
    uint32_t nMaxFileTitle = 0;
    QString lpstrInitialDir; // empty: the current folder
    QString lpstrTitle; // empty: "Open" or "Save As"
    uint32_t Flags = 0; // the OFN_ values; returned as given, see OFN_EXTENSIONDIFFERENT
    // On return: the positions in lpstrFile of the file name and of its
    // extension (after the dot). A name without extension gives the position
    // of the terminating NUL, a name ending in a dot gives 0.
    uint16_t nFileOffset = 0;
    uint16_t nFileExtension = 0;
    // Appended, after a dot, to a typed name without one. OFN_EXTENSIONDIFFERENT
    // is set on return when the chosen file's extension differs from it
    // (letter case aside) and cleared when it matches.
    QString lpstrDefExt;
    intptr_t lCustData = 0;
    // Hook procedures and dialog templates have no counterpart here; these
    // fields and their flags are ignored.
    void* lpfnHook = nullptr;
    QString lpTemplateName;
};

// Shows the dialog and fills the record with the user's choice. False when
// the user cancelled (CommDlgExtendedError gives 0) or on an error: a missing
// record or one of another size (CDERR_STRUCTSIZE), a path that does not fit
// nMaxFile with its terminating NUL (FNERR_BUFFERTOOSMALL; the first
// character of lpstrFile then holds the length needed, NUL included), a
// dialog that cannot be created because the process has no QApplication or
// the caller is not on its thread (CDERR_DIALOGFAILURE).
class FileDialogService;

bool GetOpenFileName(FileDialogService& dialogs, OPENFILENAME* record);
bool GetSaveFileName(FileDialogService& dialogs, OPENFILENAME* record);

// The error of this thread's last GetOpenFileName or GetSaveFileName; 0 after
// a choice or a cancel.
uint32_t CommDlgExtendedError();

// The seam between the record and what the user sees.

enum class FileDialogMode { Open, Save };

struct FileDialogFilter {
    QString description; // the display text
    QString pattern; // as written in the filter list: "*.swf" or "*.a;*.b"
};

// The dialog a record describes, with its strings read and defaults applied.
struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    QWidget* owner = nullptr;
    QString title;
    QString folder;
    QString fileName; // the initial name, possibly empty
    QList<FileDialogFilter> filters;
    qsizetype selectedFilter = 0; // index into filters
    bool mustExist = false;
    bool overwritePrompt = false;
    QString defaultExtension; // without a dot; empty: none
};

struct FileDialogChoice {
    QString path; // absolute; empty: cancelled
    qsizetype filter = -1; // index into the request's filters; -1: none
    uint32_t error = 0; // an extended error code when the dialog failed
};

// What the dialog functions hand the request to: the desktop's file dialog
// in the programs, a fake in tests (which must never wait for a user).
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual FileDialogChoice showFileDialog(const FileDialogRequest& request) = 0;
};

} // namespace platform
