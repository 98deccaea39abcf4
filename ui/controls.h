// A thin layer over Qt Widgets: the few classes and operations the window
// needs, with the behaviour its controls are expected to have by default.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "harmony.h"
#include "windows1254_text.h"

namespace uyum::ui {
// The converter that every text of the window passes through; the window
// runs on one thread.
text::TextConverter& Converter();
QString FromWindows1254(std::string_view bytes);
}  // namespace uyum::ui

// The application object: runs the message loop and shows, in a standard
// error box, any exception that escapes a handler; the window stays open.
// Handlers catch their own (TForm::Guard); notify is the last resort for
// anything else, so that the program never ends on one.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Creates a form; the first one becomes the main window.
    template <typename Form>
    Form* CreateForm() {
        auto* form = new Form;
        if (!mainForm_) mainForm_.reset(form);
        return form;
    }
    // Shows the main window and runs the message loop until it is closed.
    int Run();

    bool notify(QObject* receiver, QEvent* event) override;
    // Watches for the first paint, after which the window icon is set.
    bool eventFilter(QObject* watched, QEvent* event) override;
    static void ShowException(const QString& message);

private:
    std::unique_ptr<QWidget> mainForm_;
};

// A form: a window whose controls sit at fixed places in a client area of
// the designed size. A window smaller than that area scrolls.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

signals:
    // Emitted once the form description has been applied.
    void Create();

protected:
    // Call right after the description has been applied.
    void FinishCreate();

    // The first show keeps the designed place if the window fits the screen there.
    void showEvent(QShowEvent* event) override;
    // A window manager tells the frame only after the first show; the window
    // is placed again once it has.
    void moveEvent(QMoveEvent* event) override;

    // Runs a handler's body. An exception that escapes it is shown in the
    // standard error box and goes no further: Qt's own frames, built without
    // exceptions, must never be unwound.
    template <typename Body>
    static void Guard(Body&& body) {
        try {
            body();
        } catch (const std::exception& error) {
            TApplication::ShowException(QString::fromUtf8(error.what()));
        } catch (...) {
            TApplication::ShowException(QStringLiteral("Unknown error"));
        }
    }

private:
    void FitOnScreen();
    void WatchForFrame();
    QPoint designed_;  // where the form description puts the window
    bool placed_ = false;
    bool frameKnown_ = false;
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Sets the caption from Windows-1254 bytes; the label fits itself to it.
    void SetCaption(std::string_view windows1254);
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    // The whole current text, as the check's Windows-1254 bytes.
    std::string Text() const;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    // Enter on a focused button presses it, as Space does.
    void keyPressEvent(QKeyEvent* event) override;
};

class TMemo;

// The pane's lines: what the check writes to.
class TMemoLines final : public uyum::ReportLines {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    void Append(std::string_view windows1254) override;
    // Empties the pane.
    void Clear();
    // Index 0 puts the line first; the lines already there follow in order.
    void Insert(std::size_t index, std::string_view windows1254);

    std::size_t Count() const;
    QString operator[](std::size_t index) const;

    // Called with the number of lines before each append, ahead of any
    // call into Qt, so that a test can make the pane fail as a full memory
    // would: what it throws must never cross Qt's frames.
    void SetAppendFault(std::function<void(std::size_t lines)> fault) { fault_ = std::move(fault); }

private:
    TMemo& memo_;
    std::function<void(std::size_t)> fault_;
};

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    TMemoLines& Lines() { return lines_; }
    const TMemoLines& Lines() const { return lines_; }
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool on);

private:
    TMemoLines lines_{*this};
};
