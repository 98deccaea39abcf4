// Figures of the window: start-up against a bare Qt window, one check after
// pasting 1 MB into the word box, and memory over 10,000 clicks.
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "controls.h"
#include "form1.h"

extern char** environ;

namespace {

// Milliseconds from starting the program to its first paint.
double StartToFirstPaint(const std::string& program) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    QElapsedTimer timer;
    timer.start();
    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char byte = 0;
    const bool painted = spawned == 0 && read(pipeFds[0], &byte, 1) == 1;
    const double ms = timer.nsecsElapsed() / 1e6;
    close(pipeFds[0]);
    if (spawned == 0) waitpid(pid, nullptr, 0);
    return painted ? ms : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Time until a zero-delay timer fires: how long input would wait.
double EventLoopLatencyMs() {
    QElapsedTimer timer;
    timer.start();
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    while (!fired) QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

void PasteAndCheck(TForm1& form, const QString& text, const char* what) {
    QGuiApplication::clipboard()->setText(text);
    form.Edit1->clear();
    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();

    // The handler alone, as Enter on the focused button would run it.
    QElapsedTimer timer;
    timer.start();
    form.Button1->click();
    const double handlerMs = timer.nsecsElapsed() / 1e6;

    // A real click: the focus moves to the button and the toolkit repaints the box.
    form.Edit1->setFocus();
    QCoreApplication::processEvents();
    timer.start();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCoreApplication::processEvents();
    const double clickMs = timer.nsecsElapsed() / 1e6;
    std::printf("after pasting %lld characters (%s): check %.2f ms (goal: well under 50); "
                "mouse click with repaint %.1f ms; event loop then answers in %.3f ms; box holds %lld\n",
                static_cast<long long>(text.size()), what, handlerMs, clickMs, EventLoopLatencyMs(),
                static_cast<long long>(form.Edit1->text().size()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);

    // Start-up: alternate the programs so that all see the same machine.
    std::vector<double> form, plainForm, bare;
    for (int run = 0; run < 21; ++run) {
        plainForm.push_back(StartToFirstPaint(dir + "/startup_plain"));
        form.push_back(StartToFirstPaint(dir + "/startup_form"));
        bare.push_back(StartToFirstPaint(dir + "/startup_bare"));
    }
    const double formMs = Median(form), plainMs = Median(plainForm), bareMs = Median(bare);
    std::printf("start-up to first paint, median of 21: window %.1f ms, plain Qt program with the same controls "
                "and translations %.1f ms, ratio %.2f (goal: 1.05 or less); bare QWidget %.1f ms\n",
                formMs, plainMs, formMs / plainMs, bareMs);

    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    const QString plain = QString::fromUtf8("güzel kelimeler ").repeated(1024 * 1024 / 16);
    const QString decomposed = QString::fromUtf8("gu\u0308zel kelimeler ").repeated(1024 * 1024 / 17);
    PasteAndCheck(window, plain, "composed");
    PasteAndCheck(window, decomposed, "decomposed");

    // Memory over many clicks, after a warm-up that fills the caches.
    window.Edit1->setText(QStringLiteral("konsolos"));
    const auto clicks = [&](int count) {
        for (int i = 0; i < count; ++i) QTest::mouseClick(i % 2 ? window.Button2 : window.Button1, Qt::LeftButton);
    };
    clicks(200);
    const long before = ResidentKiB();
    QElapsedTimer timer;
    timer.start();
    clicks(10000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long after = ResidentKiB();
    std::printf("10000 alternating clicks in %.2f s (%.3f ms each): resident %ld KiB before, %ld KiB after (%+ld KiB)\n",
                seconds, seconds * 1000 / 10000, before, after, after - before);
    return 0;
}
