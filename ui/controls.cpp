#include "controls.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QMoveEvent>
#include <QShowEvent>
#include <QTranslator>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <limits>

namespace uyum::ui {

text::TextConverter& Converter() {
    static text::TextConverter converter;
    return converter;
}

QString FromWindows1254(std::string_view bytes) {
    const std::u16string text = text::ToUtf16(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace uyum::ui

using uyum::ui::FromWindows1254;

// ---- TApplication -----------------------------------------------------------

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("uyum"));
    setApplicationVersion(QStringLiteral(UYUM_VERSION));
    setDesktopFileName(QStringLiteral("uyum"));
    Q_INIT_RESOURCE(icons);  // the resources live in a static library the linker could drop
    // Qt decodes every size of an icon as it is added; the first paint does
    // not need them, so they are added once it is done.
    installEventFilter(this);
    // Every text of the program is Turkish, so the toolkit's own (menus,
    // buttons of message boxes) are too, whatever the user's locale.
    auto* toolkit = new QTranslator(this);
    if (toolkit->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(toolkit);
    // The form asks for the classic Windows dialog face; these come closest
    // in width, so the designed layout keeps its spacing.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                                QStringLiteral("DejaVu Sans")});
}

TApplication::~TApplication() = default;

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            QIcon icon;
            for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
                icon.addFile(QStringLiteral(":/icons/uyum-%1.png").arg(size), QSize(size, size));
            setWindowIcon(icon);
        });
    }
    return QApplication::eventFilter(watched, event);
}

int TApplication::Run() {
    if (mainForm_) mainForm_->show();
    return exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    return false;
}

void TApplication::ShowException(const QString& message) {
    QWidget* parent = activeWindow();
    if (!parent) {
        auto* app = qobject_cast<TApplication*>(instance());
        parent = app && app->mainForm_ ? app->mainForm_.get() : nullptr;
    }
    QMessageBox box(QMessageBox::Critical, parent ? parent->window()->windowTitle() : QString(),
                    QString::fromUtf8("Beklenmeyen bir hata oluştu. Pencere açık kalıyor; "
                                      "işlemi yeniden deneyebilirsiniz."),
                    QMessageBox::Ok, parent);
    box.setInformativeText(message);
    box.exec();
}

// ---- TForm ------------------------------------------------------------------

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        designed_ = pos();
        FitOnScreen();
        WatchForFrame();
    }
}

// Some window managers tell the frame after their last move of the window,
// so that no move event brings it, or place the frame where the window was
// asked to go: for the first seconds the window is placed again whenever its
// frame stands past the screen (at scale 2, by its border: x = 1281 of 1280).
void TForm::WatchForFrame() {
    auto* timer = new QTimer(this);
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, [this, timer, ticks = 0]() mutable {
        QScreen* screen = QGuiApplication::screenAt(designed_);
        if (!screen) screen = this->screen();
        const bool outside = screen && !screen->availableGeometry().contains(frameGeometry());
        if ((!frameKnown_ && frameGeometry() != geometry()) || outside) FitOnScreen();
        if (++ticks >= 60) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (placed_ && !frameKnown_ && frameGeometry() != geometry()) FitOnScreen();
}

void TForm::FitOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(designed_);
    if (!screen) screen = this->screen();
    if (!screen) return;
    QRect available = screen->availableGeometry();
    // Scaled, a border of one device pixel is half a pixel here, and may be
    // rounded away: a pixel is kept free at the right and the bottom for it.
    if (devicePixelRatioF() > 1) available.adjust(0, 0, -1, -1);
    // The frame's margins, which the window manager may report only later:
    // the positions it sends meanwhile are no guide, the designed place is.
    // A window's pos() and move() are those of its frame.
    const QRect outer = frameGeometry(), inner = geometry();
    frameKnown_ = outer != inner;
    const QRect frame(designed_, outer.size());
    // The designed place when the window fits there; else the least move that fits it.
    QPoint to = frame.topLeft();
    if (frame.right() > available.right()) to.rx() -= frame.right() - available.right();
    if (frame.bottom() > available.bottom()) to.ry() -= frame.bottom() - available.bottom();
    to.setX(std::max(to.x(), available.left()));
    to.setY(std::max(to.y(), available.top()));
    if (to != pos()) move(to);
}

void TForm::FinishCreate() {
    // The description set a focus order; moving the controls must keep it.
    QList<QWidget*> order;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) order.append(w);

    // Fonts are set on each control: once a control is moved below the scroll
    // area, a style sheet would otherwise give it the toolkit's default.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->setFont(control->font());

    auto* client = new QWidget;
    client->setFixedSize(size());
    client->setAutoFillBackground(true);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setParent(client);
        control->show();
    }
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(client);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);

    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    if (!order.isEmpty()) order.first()->setFocus(Qt::OtherFocusReason);

    const QVariant left = property("Left"), top = property("Top");
    if (left.isValid() && top.isValid()) move(left.toInt(), top.toInt());

    for (TLabel* label : findChildren<TLabel*>()) label->adjustSize();
    emit Create();
}

// ---- Controls ---------------------------------------------------------------

void TLabel::SetCaption(std::string_view windows1254) {
    const QString caption = FromWindows1254(windows1254);
    if (caption == text()) return;
    setText(caption);
    adjustSize();
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // Qt's default would cut at 32767
}

std::string TEdit::Text() const {
    const QString current = text();
    std::string bytes;
    uyum::ui::Converter().ToCheckBytes(
        std::u16string_view(reinterpret_cast<const char16_t*>(current.utf16()), static_cast<std::size_t>(current.size())),
        bytes);
    return bytes;
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // Keypad keys carry KeypadModifier; Enter on the keypad presses too.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() &&
        modifiers == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

void TMemo::SetWordWrap(bool on) {
    if (on == WordWrap()) return;
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// A final line break opens no line of its own, and an empty pane has none.
std::size_t TMemoLines::Count() const {
    const QTextDocument* document = memo_.document();
    if (document->isEmpty()) return 0;
    int blocks = document->blockCount();
    if (blocks > 1 && document->lastBlock().text().isEmpty()) --blocks;
    return static_cast<std::size_t>(blocks);
}

QString TMemoLines::operator[](std::size_t index) const {
    return memo_.document()->findBlockByNumber(static_cast<int>(index)).text();
}

namespace {
// What the program writes into the pane is no edit of the user's to undo.
// Switching undo off clears its history, which only ever held text that the
// program's writes replace.
class ProgramWrite {
public:
    explicit ProgramWrite(QTextDocument* document) : document_(document) { document_->setUndoRedoEnabled(false); }
    ~ProgramWrite() { document_->setUndoRedoEnabled(true); }

private:
    QTextDocument* document_;
};
}  // namespace

void TMemoLines::Clear() {
    ProgramWrite write(memo_.document());
    memo_.clear();
}

void TMemoLines::Append(std::string_view windows1254) {
    if (fault_) fault_(Count());
    QTextDocument* document = memo_.document();
    ProgramWrite write(document);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const bool openLine = document->isEmpty() || static_cast<std::size_t>(document->blockCount()) > Count();
    if (!openLine) cursor.insertBlock();
    cursor.insertText(FromWindows1254(windows1254));
}

void TMemoLines::Insert(std::size_t index, std::string_view windows1254) {
    if (index >= Count()) {
        Append(windows1254);
        return;
    }
    ProgramWrite write(memo_.document());
    QTextCursor cursor(memo_.document()->findBlockByNumber(static_cast<int>(index)));
    cursor.insertText(FromWindows1254(windows1254));
    cursor.insertBlock();
}
