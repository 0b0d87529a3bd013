#pragma once

class QAction;
class QMenuBar;
class QObject;

namespace vantor {

// The items of the player window's menu, each addressed by its own name. The
// captions, shortcuts and initial states live in one table (PlayerMenu.cpp).
struct PlayerMenu {
    // "Файл"
    QAction* mnuOpen = nullptr;
    QAction* mnuOpenURL = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuInfo = nullptr;
    QAction* mnuRecent = nullptr; // element 0 of the recent-files array
    QAction* mnuExit = nullptr;
    // "Вид"
    QAction* mnuDisplay = nullptr;
    QAction* mnuSideBar = nullptr;
    QAction* mnuFS = nullptr;
    QAction* mnuQHigh = nullptr;
    QAction* mnuQMed = nullptr;
    QAction* mnuQLow = nullptr;
    QAction* mnuZoom50 = nullptr;
    QAction* mnuZoom100 = nullptr;
    QAction* mnuZoom200 = nullptr;
    QAction* mnuFit = nullptr;
    QAction* mnuNoBorder = nullptr;
    QAction* mnuShowAll = nullptr;
    QAction* mnuOpFull = nullptr;
    QAction* mnuOpSign = nullptr;
    QAction* mnuOpMed = nullptr;
    QAction* mnuOpSlite = nullptr;
    QAction* mnuUpdSkin = nullptr;
    QAction* mnuSkinList = nullptr; // element 0 of the skin array
    // "Воспроизведение"
    QAction* mnuPlay = nullptr;
    QAction* mnuStop = nullptr;
    QAction* mnuFFwd = nullptr;
    QAction* mnuRwd = nullptr;
    QAction* mnuRep = nullptr;
    // "Сервис"
    QAction* mnuAlphaTweak = nullptr;
    QAction* mnuCompress = nullptr;
    QAction* mnuOpt = nullptr;
    // "Справка"
    QAction* mnuHelpMe = nullptr;
    QAction* mnuUpd = nullptr;
    QAction* mnuWeb = nullptr;
    QAction* mnuAbout = nullptr;

    // Builds the whole tree into bar. Qt ticks a checkable item before its
    // handler runs; here the tick is undone first, so that handlers see the
    // check mark as it was and only code ever changes it.
    void build(QMenuBar* bar);
};

} // namespace vantor
