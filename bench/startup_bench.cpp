// Start-up cost of the program's window beside a bare Qt window of the same
// widgets: the time from process start to the first painted window, and the
// peak memory (VmHWM) at that moment.
//
//   zapfel_startup_bench --mode=zapfel   one start of the program's window
//   zapfel_startup_bench --mode=bare     one start of the bare window
//   zapfel_startup_bench [--runs=N]      starts both N times each, alternating,
//                                        and prints medians and ratios
//
// A single start prints "paint_ns <CLOCK_MONOTONIC at the first paint>" and
// "hwm_kb <VmHWM>" and exits. The driver takes the clock just before it forks
// the child, so the time covers fork, exec, loading the libraries, the
// application object, building the window and its first paint. It needs a
// display (bench/startup.sh runs it under its own Xvfb).
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/program_window.h"
#include "controls/fonts.h"
#include "core/gear_rules.h"
#include "window/form1.h"
#include "window/layout.h"

namespace {

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long VmHwmKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Moments of one start, CLOCK_MONOTONIC: main entered, application object
// made and set up, window built.
long long g_main = 0, g_app = 0, g_built = 0;

// Reports the moment the window's first paint is complete: the top-level
// window is painted first, its children after it in the same pass, and the
// pass ends with the flush to the screen; the zero timer runs after all that.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        const long long paint = MonotonicNs();
        std::printf("paint_ns %lld\nhwm_kb %ld\nmain_ns %lld\napp_ns %lld\nbuilt_ns %lld\n", paint,
                    VmHwmKb(), g_main, g_app, g_built);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

// A grid painted by hand: border, lines between the 64 x 24 cells, texts.
class BareGrid : public QWidget {
 public:
  BareGrid(QWidget* parent, int columns, int rows, bool white)
      : QWidget(parent), columns_(columns), rows_(rows), texts_(columns * rows) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, white ? p.color(QPalette::Base) : p.color(QPalette::Button));
    setPalette(p);
    setFocusPolicy(white ? Qt::StrongFocus : Qt::ClickFocus);
  }
  void SetText(int col, int row, const QString& text) { texts_[row * columns_ + col] = text; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int c = 0; c < columns_; ++c) {
      for (int r = 0; r < rows_; ++r) {
        const QRect cell(1 + c * 65, 1 + r * 25, 64, 24);
        if (c + 1 < columns_)
          painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom());
        if (r + 1 < rows_)
          painter.drawLine(cell.left(), cell.bottom() + 1, cell.right(), cell.bottom() + 1);
        const QString& text = texts_[r * columns_ + c];
        if (!text.isEmpty()) {
          painter.save();
          painter.setPen(palette().color(QPalette::Text));
          painter.setClipRect(cell.intersected(rect().adjusted(1, 1, -1, -1)));
          painter.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
          painter.restore();
        }
      }
    }
  }

 private:
  int columns_, rows_;
  std::vector<QString> texts_;
};

QPixmap PlainPixmap(int w, int h, QColor colour) {
  QPixmap pixmap(w, h);
  pixmap.fill(colour);
  return pixmap;
}

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The same number and kinds of widgets as the program's window, at the same
// places and sizes (from the window's layout table), with nothing of the
// program behind them.
QWidget* BuildBareWindow() {
  using zapfel::window::ControlKind;
  auto* window = new QWidget;
  window->setWindowTitle(Text(zapfel::window::kWindowTitle));
  window->setFixedSize(zapfel::window::kWindowWidth, zapfel::window::kWindowHeight);
  window->setFont(zapfel::controls::SansSerifFont(zapfel::controls::kWindowFontPixels));
  const QFont buttonFont = zapfel::controls::SansSerifFont(zapfel::window::kButtonFontPixels);

  QLineEdit* first = nullptr;
  for (const zapfel::window::ControlLayout& c : zapfel::window::WindowLayout()) {
    const QString caption = Text(c.caption);
    QWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::Label:
      case ControlKind::StaticText:
        w = new QLabel(caption, window);
        break;
      case ControlKind::Picture: {
        auto* picture = new QLabel(window);
        picture->setPixmap(PlainPixmap(c.width, c.height, Qt::gray));
        w = picture;
        break;
      }
      case ControlKind::Panel: {
        auto* panel = new QFrame(window);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        w = panel;
        break;
      }
      case ControlKind::EditField: {
        auto* edit = new QLineEdit(caption, window);
        if (!first) first = edit;
        w = edit;
        break;
      }
      case ControlKind::BitButton: {
        auto* button = new QPushButton(QIcon(PlainPixmap(16, 16, Qt::darkGray)), caption, window);
        button->setFont(buttonFont);
        w = button;
        break;
      }
      case ControlKind::SpinEdit: {
        auto* spin = new QSpinBox(window);
        spin->setRange(zapfel::kMinCadence, zapfel::kMaxCadence);
        spin->setSingleStep(zapfel::kCadenceStep);
        spin->setValue(caption.toInt());
        w = spin;
        break;
      }
      case ControlKind::StringGrid: {
        auto* grid = new BareGrid(window, c.grid.columns, c.grid.rows, c.grid.editable);
        if (c.name == "StringGrid6") {
          for (int r = 0; r < c.grid.rows; ++r) grid->SetText(0, r, QString::number(r + 1));
        }
        w = grid;
        break;
      }
      case ControlKind::RadioGroup: {
        auto* group = new QGroupBox(caption, window);
        auto* layout = new QHBoxLayout(group);
        layout->setContentsMargins(4, 0, 4, 0);
        for (std::string_view item : c.items) {
          if (item.empty()) continue;
          auto* radio = new QRadioButton(Text(item), group);
          radio->setChecked(layout->count() == (c.name == "RadioGroup2" ? 1 : 0));
          layout->addWidget(radio);
        }
        w = group;
        break;
      }
      case ControlKind::StatusBar: {
        auto* status = new QStatusBar(window);
        status->setSizeGripEnabled(false);
        status->showMessage(caption);
        w = status;
        break;
      }
      case ControlKind::ComboBox: {
        auto* combo = new QComboBox(window);
        combo->setEditable(true);
        for (std::string_view tire : zapfel::kTireList) combo->addItem(Text(tire));
        combo->setMaxVisibleItems(zapfel::kTireCount);
        combo->setEditText(caption);
        w = combo;
        break;
      }
    }
    w->setGeometry(c.left, c.top, c.width, c.height);
  }
  if (first) first->setFocus();
  return window;
}

// One start: build the chosen window, show it, report the first paint. The
// program's window is started as the program starts it (program_window.h):
// the same application set-up, the same real services.
int RunOnce(const std::string& mode, int argc, char** argv) {
  zapfel::app::PrepareApplication();
  QApplication app(argc, argv);
  if (mode == "zapfel") {
    zapfel::app::SetUpApplication(app);
  } else {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  g_app = MonotonicNs();
  FirstPaint firstPaint;
  if (mode == "zapfel") {
    zapfel::app::ProgramWindow program;
    g_built = MonotonicNs();
    program.Form().Window()->installEventFilter(&firstPaint);
    program.Form().Show();
    return QApplication::exec();
  }
  QWidget* window = BuildBareWindow();
  g_built = MonotonicNs();
  window->installEventFilter(&firstPaint);
  window->move(254, 124);
  window->show();
  const int result = QApplication::exec();
  delete window;
  return result;
}

struct Sample {
  double ms = 0;
  // Phases: fork to main, main to application object, window built, shown and painted.
  double loadMs = 0, appMs = 0, buildMs = 0, paintMs = 0;
  long hwmKb = 0;
  long maxRssKb = 0;
};

// Starts this program once in the given mode and measures it.
bool Measure(const std::string& mode, Sample& sample) {
  int out[2];
  if (pipe(out) != 0) return false;
  const std::string modeArg = "--mode=" + mode;
  const long long start = MonotonicNs();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    char* args[] = {const_cast<char*>("zapfel_startup_bench"), const_cast<char*>(modeArg.c_str()),
                    nullptr};
    execv("/proc/self/exe", args);
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the %s start failed (status %d)\n", mode.c_str(), status);
    return false;
  }
  long long paint = 0, main = 0, app = 0, built = 0;
  if (std::sscanf(text.c_str(),
                  "paint_ns %lld\nhwm_kb %ld\nmain_ns %lld\napp_ns %lld\nbuilt_ns %lld", &paint,
                  &sample.hwmKb, &main, &app, &built) != 5) {
    std::fprintf(stderr, "the %s start reported nothing\n", mode.c_str());
    return false;
  }
  sample.ms = static_cast<double>(paint - start) / 1e6;
  sample.loadMs = static_cast<double>(main - start) / 1e6;
  sample.appMs = static_cast<double>(app - main) / 1e6;
  sample.buildMs = static_cast<double>(built - app) / 1e6;
  sample.paintMs = static_cast<double>(paint - built) / 1e6;
  sample.maxRssKb = usage.ru_maxrss;
  return true;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> Column(const std::vector<Sample>& samples, double Sample::*field) {
  std::vector<double> values;
  for (const Sample& s : samples) values.push_back(s.*field);
  return values;
}

void PrintRow(const char* name, const std::vector<Sample>& s) {
  std::vector<double> hwm, rss;
  for (const Sample& x : s) {
    hwm.push_back(static_cast<double>(x.hwmKb) / 1024);
    rss.push_back(static_cast<double>(x.maxRssKb) / 1024);
  }
  const std::vector<double> ms = Column(s, &Sample::ms);
  std::printf(
      "  %-7s %8.1f ms (min %6.1f) = load %5.1f + app %5.1f + window %5.1f + show/paint %5.1f"
      "   VmHWM %6.1f MiB (maxrss %6.1f)\n",
      name, Median(ms), *std::min_element(ms.begin(), ms.end()), Median(Column(s, &Sample::loadMs)),
      Median(Column(s, &Sample::appMs)), Median(Column(s, &Sample::buildMs)),
      Median(Column(s, &Sample::paintMs)), Median(hwm), Median(rss));
}

int Drive(int runs) {
  std::vector<Sample> bare, zapfel;
  Sample warm;
  // One start of each first, not counted: it fills the file caches.
  if (!Measure("bare", warm) || !Measure("zapfel", warm)) return 1;
  // Alternating, so that a change of the machine's load meets both alike.
  for (int i = 0; i < runs; ++i) {
    Sample b, z;
    if (!Measure("bare", b) || !Measure("zapfel", z)) return 1;
    bare.push_back(b);
    zapfel.push_back(z);
  }
  std::printf(
      "%d starts of each; medians of process start to first painted window (phases:"
      " fork to main, application object, building the window, showing and painting):\n",
      runs);
  PrintRow("bare", bare);
  PrintRow("zapfel", zapfel);
  std::vector<double> bareHwm, zapfelHwm;
  for (const Sample& x : bare) bareHwm.push_back(static_cast<double>(x.hwmKb));
  for (const Sample& x : zapfel) zapfelHwm.push_back(static_cast<double>(x.hwmKb));
  std::printf("ratio zapfel / bare: time %.2f, peak memory %.2f (goal: at most 1.20 on both)\n",
              Median(Column(zapfel, &Sample::ms)) / Median(Column(bare, &Sample::ms)),
              Median(zapfelHwm) / Median(bareHwm));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  g_main = MonotonicNs();
  std::string mode;
  int runs = 20;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--mode=", 0) == 0) {
      mode = arg.substr(7);
    } else if (arg.rfind("--runs=", 0) == 0) {
      runs = std::max(1, std::atoi(arg.c_str() + 7));
    } else {
      std::fprintf(stderr, "usage: %s [--mode=zapfel|bare] [--runs=N]\n", argv[0]);
      return 2;
    }
  }
  if (mode.empty()) return Drive(runs);
  if (mode != "zapfel" && mode != "bare") {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }
  return RunOnce(mode, argc, argv);
}
