/*
 * Builds the player's menu bar from a flat table of rows. A menu row opens a submenu on a stack,
 * an end row closes it, and each item row creates an action and stores it in its PlayerMenu member
 * through a member pointer. After the build, an event filter on the bar gives the bar's font to
 * every menu, including menus the bar creates later.
 */
#include "player/window/PlayerMenu.h"

#include "platform/VersionInfo.h"

#include <QAction>
#include <QChildEvent>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace vantor {

namespace {

enum class Row { Menu, EndMenu, Item, Separator };

// Initial states of an item.
enum : unsigned { Plain = 0, Checkable = 1, Checked = 3, Disabled = 4 };

// One table row. Only item rows use item, shortcut and state, and only menu and item rows use
// caption.
struct Entry {
    Row row;
    QAction* PlayerMenu::*item;
    const char* caption;
    const char* shortcut;
    // The state is a set of bits. Checked (3) includes the Checkable bit (1), so a checked item is
    // always checkable.
    unsigned state;
};

constexpr Entry menu(const char* caption) { return { Row::Menu, nullptr, caption, nullptr, Plain }; }
constexpr Entry end() { return { Row::EndMenu, nullptr, nullptr, nullptr, Plain }; }
constexpr Entry separator() { return { Row::Separator, nullptr, nullptr, nullptr, Plain }; }
constexpr Entry item(QAction* PlayerMenu::*member, const char* caption, const char* shortcut = nullptr, unsigned state = Plain)
{
    return { Row::Item, member, caption, shortcut, state };
}

// Rows must nest in balanced pairs, starting with a menu row. "Вид" holds four submenus and closes
// with two end rows, one for "Шкурка" and one for itself.
const Entry Tree[] = {
    menu("Файл"),
    item(&PlayerMenu::mnuOpen, "Открыть...", "Ctrl+O"),
    item(&PlayerMenu::mnuOpenURL, "Открыть адрес URL...", "Ctrl+U", Disabled),
    item(&PlayerMenu::mnuClose, "Закрыть", "Ctrl+W"),
    separator(),
    item(&PlayerMenu::mnuSave, "Сохранить как...", nullptr, Disabled),
    item(&PlayerMenu::mnuInfo, "Свойства", nullptr, Disabled),
    separator(),
    item(&PlayerMenu::mnuRecent, "Список последних файлов", nullptr, Disabled),
    separator(),
    item(&PlayerMenu::mnuExit, "Выход", "Ctrl+Q"),
    end(),

    menu("Вид"),
    item(&PlayerMenu::mnuDisplay, "Элементы управления", "F2", Checked),
    item(&PlayerMenu::mnuSideBar, "Боковая панель", "F3", Checkable | Disabled),
    separator(),
    item(&PlayerMenu::mnuFS, "Во весь экран", "Ctrl+F", Disabled),
    separator(),
    menu("Качество"),
    item(&PlayerMenu::mnuQHigh, "Высокое", "Ctrl+H", Checked),
    item(&PlayerMenu::mnuQMed, "Среднее", nullptr, Checkable),
    item(&PlayerMenu::mnuQLow, "Низкое", nullptr, Checkable),
    end(),
    menu("Увеличение"),
    item(&PlayerMenu::mnuZoom50, "50%", nullptr, Checkable),
    item(&PlayerMenu::mnuZoom100, "100%", nullptr, Checked),
    item(&PlayerMenu::mnuZoom200, "200%", nullptr, Checkable),
    end(),
    menu("Масштабирование"),
    item(&PlayerMenu::mnuFit, "Вписать в окно", nullptr, Checked),
    item(&PlayerMenu::mnuNoBorder, "Без границ", nullptr, Checkable),
    item(&PlayerMenu::mnuShowAll, "Показ всего", nullptr, Checkable),
    end(),
    separator(),
    menu("Видимость"),
    item(&PlayerMenu::mnuOpFull, "Полная", nullptr, Checked),
    item(&PlayerMenu::mnuOpSign, "Значительная", nullptr, Checkable),
    item(&PlayerMenu::mnuOpMed, "Средняя", nullptr, Checkable),
    item(&PlayerMenu::mnuOpSlite, "Небольшая", nullptr, Checkable),
    end(),
    separator(),
    menu("Шкурка"),
    item(&PlayerMenu::mnuUpdSkin, "Обновить шкурку", "F5"),
    separator(),
    item(&PlayerMenu::mnuSkinList, "[ список шкурок ]", nullptr, Checkable),
    end(),
    end(),

    menu("Воспроизведение"),
    item(&PlayerMenu::mnuPlay, "Воспроизвести/Приостановить", "Ctrl+P"),
    item(&PlayerMenu::mnuStop, "Остановить", "Ctrl+S"),
    separator(),
    item(&PlayerMenu::mnuFFwd, "Перемотка вперед", "Ctrl+N", Checkable),
    item(&PlayerMenu::mnuRwd, "Перемотка назад", "Ctrl+B", Checkable),
    separator(),
    item(&PlayerMenu::mnuRep, "Повторить", "Ctrl+T", Checked),
    end(),

    menu("Сервис"),
    item(&PlayerMenu::mnuAlphaTweak, "Alpha Tweak!"),
    item(&PlayerMenu::mnuCompress, "Снять сжатие", nullptr, Disabled),
    separator(),
    item(&PlayerMenu::mnuOpt, "Параметры...", nullptr, Disabled),
    end(),

    menu("Справка"),
    item(&PlayerMenu::mnuHelpMe, "Вызов справки", "F1"),
    separator(),
    item(&PlayerMenu::mnuUpd, "Проверка обновлений..."),
    item(&PlayerMenu::mnuWeb, nullptr), // captioned with the maker's domain
    item(&PlayerMenu::mnuAbout, "О программе"),
    end(),
};

// Gives every menu the bar makes for itself the bar's font before it shows.
class MenuFontKeeper : public QObject {
public:
    // The bar is the parent, so the filter is deleted with the bar.
    explicit MenuFontKeeper(QMenuBar* bar)
        : QObject(bar)
        , m_bar(bar)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ChildPolished arrives after a child is polished and before it first shows, which is when
        // a new menu can still take the font.
        if (watched == m_bar && event->type() == QEvent::ChildPolished) {
            if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()))
                menu->setFont(m_bar->font());
        }
        // Returning false lets the bar handle every event as usual.
        return false;
    }

private:
    QMenuBar* m_bar;
};

QAction* makeItem(QMenu* parent, const Entry& entry)
{
    // The one item without a caption of its own shows the maker's domain.
    const QString caption = entry.caption ? QString::fromUtf8(entry.caption) : platform::programVersion().companyName;
    // The action is parented to its menu, which owns it.
    QAction* action = parent->addAction(caption);
    if (entry.shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
    action->setEnabled(!(entry.state & Disabled));
    if (entry.state & Checkable) {
        action->setCheckable(true);
        // Both bits are required: with Checkable alone, state 1 & 3 gives 1, so the item starts
        // unchecked.
        action->setChecked((entry.state & Checked) == Checked);
        // Runs before any handler connected later.
        QObject::connect(action, &QAction::triggered, action, [action](bool checked) { action->setChecked(!checked); });
    }
    return action;
}

} // namespace

void PlayerMenu::build(QMenuBar* bar)
{
    // This is the stack of open menus. The top is where the next row goes.
    std::vector<QMenu*> open;
    for (const Entry& entry : Tree) {
        switch (entry.row) {
        case Row::Menu: {
            // A menu with no open parent goes on the bar. Otherwise it becomes a submenu of the
            // innermost open menu.
            open.push_back(open.empty() ? bar->addMenu(QString::fromUtf8(entry.caption))
                                        : open.back()->addMenu(QString::fromUtf8(entry.caption)));
            break;
        }
        case Row::EndMenu:
            // The stack relies on the table's balance. An end row with nothing open would pop an
            // empty vector.
            open.pop_back();
            break;
        case Row::Separator:
            open.back()->addSeparator();
            break;
        case Row::Item:
            // The member pointer names which PlayerMenu field receives the action.
            this->*entry.item = makeItem(open.back(), entry);
            break;
        }
    }
    // A menu is a window of its own and would take the application's font;
    // each takes the bar's, so that a menu reads as its title does. The bar
    // makes its menu of the titles it has no room for only when it needs one.
    for (QMenu* each : bar->findChildren<QMenu*>())
        each->setFont(bar->font());
    // Menus that already exist were given the font above. The filter catches any menu the bar adds
    // afterwards.
    bar->installEventFilter(new MenuFontKeeper(bar));
}

} // namespace vantor
