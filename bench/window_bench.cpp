// SPDX-License-Identifier: MIT
// What a press costs as the user feels it, and what starting the program costs, printed as
// tables. Needs a display: run it as tests/run-in-xvfb build/dev/bench/window_bench.
//   window_bench           the full run
//   window_bench --smoke   a few small presses and one start-up of each kind, to keep it working
//   window_bench --marks   the presses and copies of answers of marks alone
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#if LINKDIRETTO_HAVE_MALLINFO2
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "direct_link.h"
#include "interface_texts.h"
#include "window.h"

namespace {

// The child process's mode: build a window, report when it has first been painted, and quit.
constexpr const char* startup_flag = "--startup";

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages_total = 0;
    long pages_resident = 0;
    statm >> pages_total >> pages_resident;
    return pages_resident * sysconf(_SC_PAGESIZE);
}

QString link_of_size(qsizetype size) {
    const QString head = QStringLiteral("https://drive.google.com/file/d/");
    const QString tail = QStringLiteral("/view?usp=sharing");
    return head +
           QString(std::max<qsizetype>(1, size - head.size() - tail.size()), QLatin1Char('x')) +
           tail;
}

// Notes when a widget has been painted.
class paint_watch : public QObject {
public:
    explicit paint_watch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted() const { return painted_; }
    bool eventFilter(QObject*, QEvent* event) override {
        painted_ = painted_ || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool painted_ = false;
};

struct idle_cost {
    double cpu_share;  // of one core
    double late_median_ms;
    double late_worst_ms;
};

// What the idle window costs over `seconds`: the share of one core that the process uses, and how
// late it answers a timer that asks every 50 ms (an event loop that is busy answers late).
idle_cost measure_idle(double seconds) {
    std::vector<double> late_ms;
    QElapsedTimer since_last;
    QTimer ping;
    ping.setInterval(50);
    QObject::connect(&ping, &QTimer::timeout, [&] {
        late_ms.push_back(std::max(0.0, since_last.nsecsElapsed() / 1e6 - 50.0));
        since_last.restart();
    });
    const double cpu_before = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    since_last.start();
    ping.start();
    QTest::qWait(int(seconds * 1000));
    ping.stop();
    const double cpu_share = (cpu_seconds() - cpu_before) / (wall.nsecsElapsed() / 1e9);
    if (late_ms.empty()) {  // not one answer in all that time
        late_ms.push_back(seconds * 1000);
    }
    return {cpu_share, median(late_ms), *std::max_element(late_ms.begin(), late_ms.end())};
}

// One press as the user feels it: the click, the conversion, the new area laid out and painted
// on screen. In milliseconds.
double press(Window& window) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(window.generate_gdrive_link(), Qt::LeftButton);
    const paint_watch watch(window.textwidget()->viewport());
    while (!watch.painted() && timer.elapsed() < 60'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

std::unique_ptr<Window> shown_window() {
    auto window = std::make_unique<Window>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        std::fprintf(stderr, "the window was never shown\n");
        std::exit(1);
    }
    window->text_input()->setFocus();
    return window;
}

// Then, after the last press, what the idle window costs with that answer shown and selected.
void print_press_by_input_size(bool smoke) {
    std::printf(
        "\n| input | press, end to end (ms) | idle CPU after | timer answered late by, median / "
        "worst (ms) |\n|---|---|---|---|\n");
    struct size_step {
        const char* name;
        qsizetype size;
    };
    const std::vector<size_step> sizes = smoke ? std::vector<size_step>{{"100 B", 100}}
                                               : std::vector<size_step>{{"100 B", 100},
                                                                        {"100 KB", 100'000},
                                                                        {"1 MB", 1'000'000},
                                                                        {"10 MB", 10'000'000},
                                                                        {"100 MB", 100'000'000}};
    for (const size_step& step : sizes) {
        std::vector<double> times;
        const int repeats = step.size >= 1'000'000 ? 3 : 9;
        idle_cost idle{};
        for (int r = 0; r < repeats; ++r) {
            auto window = shown_window();
            window->text_input()->setText(link_of_size(step.size));
            QCoreApplication::processEvents();
            times.push_back(press(*window));
            if (r == repeats - 1) {
                idle = measure_idle(smoke ? 0.3 : 3.0);
            }
        }
        std::printf("| %s | %.2f | %.1f %% | %.1f / %.1f |\n", step.name, median(times),
                    100 * idle.cpu_share, idle.late_median_ms, idle.late_worst_ms);
    }
}

// An answer of marks: a link whose identifier is `bytes` of UTF-8 of right-to-left overrides, each
// of them drawn as "<U+202E>". Its press, and a copy of all of it (Ctrl+A, Ctrl+C, the clipboard
// read back, as another program pastes it), in milliseconds.
void print_marks_press_and_copy(bool smoke) {
    std::printf(
        "\n| identifier of U+202E | press, end to end (ms) | Ctrl+A, Ctrl+C, read back (ms) "
        "|\n|---|---|---|\n");
    for (const qsizetype bytes : smoke ? std::vector<qsizetype>{300}
                                       : std::vector<qsizetype>{300'000, 3'000'000, 10'000'000}) {
        std::vector<double> presses;
        std::vector<double> copies;
        for (int r = 0; r < 3; ++r) {
            auto window = shown_window();
            window->text_input()->setText(QStringLiteral("https://drive.google.com/file/d/") +
                                          QString(bytes / 3, QChar(0x202E)) +
                                          QStringLiteral("/view"));
            QCoreApplication::processEvents();
            presses.push_back(press(*window));
            QPlainTextEdit* answer = window->textwidget();
            answer->setFocus();
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(answer, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(answer, Qt::Key_C, Qt::ControlModifier);
            const qsizetype copied = QApplication::clipboard()->text().size();
            copies.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (copied != qsizetype(direct_link::DLINK.size()) + bytes / 3) {
                std::fprintf(stderr, "copied %lld characters\n", static_cast<long long>(copied));
                std::exit(1);
            }
        }
        std::printf("| %.1f MB | %.1f | %.1f |\n", double(bytes) / 1e6, median(presses),
                    median(copies));
    }
}

std::unique_ptr<Window> window_with_a_link() {
    auto window = shown_window();
    window->text_input()->setText(link_of_size(100));
    QCoreApplication::processEvents();
    return window;
}

// The Nth press beside a press around the 10th, taken in turns, so that both see the machine in
// the same state: a busy shared machine drifts more over a run than a press costs.
void print_press_by_count(bool smoke) {
    const std::vector<int> marks =
        smoke ? std::vector<int>{10} : std::vector<int>{10, 100, 1000, 5000};
    const int pairs = smoke ? 3 : 51;

    auto deep = window_with_a_link();
    int deep_presses = 0;
    std::unique_ptr<Window> shallow;
    int shallow_presses = 0;
    const auto press_shallow = [&] {
        if (shallow == nullptr || shallow_presses == 15) {
            shallow = window_with_a_link();
            for (shallow_presses = 0; shallow_presses < 5; ++shallow_presses) {
                press(*shallow);
            }
        }
        ++shallow_presses;
        return press(*shallow);
    };

    std::printf(
        "\n| press | ms | a press around the 10th, ms | ratio (median of %d pairs) |\n"
        "|---|---|---|---|\n",
        pairs);
    for (const int mark : marks) {
        for (; deep_presses < mark - 1; ++deep_presses) {
            press(*deep);
        }
        std::vector<double> deep_ms, shallow_ms, ratios;
        for (int pair = 0; pair < pairs; ++pair, ++deep_presses) {
            if (pair % 2 == 0) {  // neither goes first every time
                deep_ms.push_back(press(*deep));
                shallow_ms.push_back(press_shallow());
            } else {
                shallow_ms.push_back(press_shallow());
                deep_ms.push_back(press(*deep));
            }
            ratios.push_back(deep_ms.back() / shallow_ms.back());
        }
        std::printf("| %d | %.3f | %.3f | %.2f |\n", mark, median(deep_ms), median(shallow_ms),
                    median(ratios));
    }
}

// The heap that the program holds, in bytes: unlike the resident size, it does not hide what
// a press takes behind memory that earlier windows gave back. Only glibc tells it; elsewhere -1.
long heap_in_use() {
#if LINKDIRETTO_HAVE_MALLINFO2
    const struct mallinfo2 heap = mallinfo2();
    return long(heap.uordblks + heap.hblkhd);
#else
    return -1;
#endif
}

void print_memory_per_press(bool smoke) {
    const int presses = smoke ? 20 : 2000;
    auto window = window_with_a_link();
    press(*window);
    const long heap_before = heap_in_use();
    const long resident_before = resident_bytes();
    for (int n = 0; n < presses; ++n) {
        press(*window);
    }
    const long heap_growth = heap_in_use() - heap_before;
    const long resident_growth = resident_bytes() - resident_before;
    std::printf("\nmemory kept per press, over %d presses: ", presses);
    if (heap_before >= 0) {
        std::printf("%.1f KB of heap, ", double(heap_growth) / 1024.0 / presses);
    }
    std::printf("%.1f KB resident\n", double(resident_growth) / 1024.0 / presses);
}

// A window with the same four widgets and Qt's default layout: what any such program costs.
std::unique_ptr<QWidget> bare_window() {
    auto window = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(window.get());
    grid->addWidget(new QLabel(QString::fromUtf8(interface_text::heading)), 0, 0);
    grid->addWidget(new QLineEdit, 1, 0);
    grid->addWidget(new QPushButton(QString::fromUtf8(interface_text::title)), 2, 0);
    grid->addWidget(new QPlainTextEdit, 3, 0);
    window->resize(900, 600);
    return window;
}

class first_paint_reporter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Once the paint has been handled: tell the parent, then leave.
            QTimer::singleShot(0, this, [] {
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

int run_startup_child(int argc, char** argv, bool bare) {
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window = bare ? bare_window() : std::make_unique<Window>();
    first_paint_reporter reporter;
    window->installEventFilter(&reporter);
    window->show();
    return app.exec();
}

double startup_ms(const QString& program, const char* kind) {
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(program, {QString::fromLatin1(startup_flag), QString::fromLatin1(kind)});
    while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
        child.waitForReadyRead(10'000);
        if (child.readAll().contains("painted")) {
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            child.waitForFinished();
            return ms;
        }
    }
    std::fprintf(stderr, "the %s window never painted (%s)\n", kind,
                 qPrintable(child.errorString()));
    std::exit(1);
}

void print_startup(const QString& program, bool smoke) {
    const int runs = smoke ? 1 : 21;
    std::vector<double> ours, bare;
    for (int r = 0; r < runs; ++r) {  // interleaved, so that both see the same machine
        ours.push_back(startup_ms(program, "window"));
        bare.push_back(startup_ms(program, "bare"));
    }
    std::printf("\n| start-up to the first painted frame | ms (median of %d) |\n|---|---|\n", runs);
    std::printf("| linkdiretto's window | %.1f |\n| bare Qt window, same widgets | %.1f |\n",
                median(ours), median(bare));
    std::printf("| ratio | %.2f |\n", median(ours) / median(bare));
}

// A long text in the focused entry, as after a big paste: what the idle window costs, as the share
// of one core that the process uses over a few seconds, and how late it answers a timer that asks
// every 50 ms (an event loop that is busy answers late).
void print_idle_with_long_entry(bool smoke) {
    std::printf(
        "\n| text in the focused entry | idle CPU | timer answered late by, median / worst (ms) |\n"
        "|---|---|---|\n");
    const struct {
        const char* name;
        int characters;
    } sizes[] = {{"1 MB", 1'000'000}, {"3 MB", 3'000'000}, {"10 MB", 10'000'000}};
    for (const auto& size : sizes) {
        if (smoke && size.characters > 1'000'000) {
            break;
        }
        std::unique_ptr<Window> window = shown_window();
        window->text_input()->setFocus();
        window->text_input()->setText(QString(size.characters, QLatin1Char('A')));
        // Laying out and painting the text for the first time takes seconds at 10 MB; the idle
        // time starts once the window answers again.
        QElapsedTimer settling;
        settling.start();
        for (QElapsedTimer step; settling.elapsed() < 30'000;) {
            step.start();
            QTest::qWait(50);
            if (step.elapsed() < 70) {
                break;
            }
        }
        QTest::qWait(smoke ? 100 : 1000);  // the cursor as it stays

        const idle_cost idle = measure_idle(smoke ? 0.3 : 3.0);
        std::printf("| %s | %.1f %% | %.1f / %.1f |\n", size.name, 100 * idle.cpu_share,
                    idle.late_median_ms, idle.late_worst_ms);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], startup_flag) == 0) {
        return run_startup_child(argc, argv, std::strcmp(argv[2], "bare") == 0);
    }
    const bool smoke = argc == 2 && std::strcmp(argv[1], "--smoke") == 0;
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--marks") == 0) {
        print_marks_press_and_copy(false);
        return 0;
    }
    // First, while no large input has left freed pages behind for the presses to reuse.
    print_memory_per_press(smoke);
    print_idle_with_long_entry(smoke);
    print_press_by_input_size(smoke);
    print_marks_press_and_copy(smoke);
    print_press_by_count(smoke);
    print_startup(QCoreApplication::applicationFilePath(), smoke);
    return 0;
}
