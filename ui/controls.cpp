#include "controls.h"

#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <exception>
#include <limits>

namespace uyum::ui {

text::TextConverter& Converter() {
    static text::TextConverter converter;
    return converter;
}

QString FromWindows1254(std::string_view bytes) {
    const std::u16string text = Converter().ToUtf16(bytes);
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
    setWindowIcon(QIcon(QStringLiteral(":/icons/uyum.png")));
    // The form asks for the classic Windows dialog face; these come closest
    // in width, so the designed layout keeps its spacing.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                                QStringLiteral("DejaVu Sans")});
}

TApplication::~TApplication() = default;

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
    QMessageBox::critical(activeWindow(), QString(), message);
}

// ---- TForm ------------------------------------------------------------------

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::FinishCreate() {
    // The description set a focus order; moving the controls must keep it.
    QList<QWidget*> order;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) order.append(w);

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
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() &&
        event->modifiers() == Qt::NoModifier) {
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

void TMemoLines::Clear() { memo_.clear(); }

void TMemoLines::Append(std::string_view windows1254) {
    QTextDocument* document = memo_.document();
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
    QTextCursor cursor(memo_.document()->findBlockByNumber(static_cast<int>(index)));
    cursor.insertText(FromWindows1254(windows1254));
    cursor.insertBlock();
}
