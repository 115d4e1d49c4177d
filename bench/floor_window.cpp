// The floor of the performance budget: the least a Qt Widgets clock of Kelvora's shape costs.
// One window titled "Floor  ", eleven labels and five status-bar panels, every text written
// again by a one-second timer. Like Kelvora's, the texts that hold seconds change every
// second: the times, the decimal hours, the Julian Date and both sidereal times (a plain
// mean sidereal time, for a fixed longitude). bench/side_by_side.sh measures it and Kelvora
// alternately.

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <array>
#include <cmath>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor  "));

    auto* central = new QWidget(&window);
    auto* grid = new QGridLayout(central);
    std::array<QLabel*, 11> labels{};
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i] = new QLabel(central);
        labels[i]->setAlignment(Qt::AlignCenter);
        labels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        grid->addWidget(labels[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
    }
    window.setCentralWidget(central);

    std::array<QLabel*, 5> panels{};
    for (QLabel*& panel : panels) {
        panel = new QLabel(&window);
        window.statusBar()->addWidget(panel, 1);
    }

    // Sidereal hours as "HHh MMm SSs".
    const auto sidereal = [](double hours) {
        hours = std::fmod(std::fmod(hours, 24.0) + 24.0, 24.0);
        const int seconds = static_cast<int>(hours * 3600.0);
        return QStringLiteral("%1h %2m %3s")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    };

    const auto update = [&] {
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime utc = now.toUTC();
        const double hours = now.time().msecsSinceStartOfDay() / 3'600'000.0;
        const double julianDate = now.toMSecsSinceEpoch() / 86'400'000.0 + 2440587.5;
        const double gmst = 18.697374558 + 24.06570982441908 * (julianDate - 2451545.0);
        const QString texts[11] = {
            now.toString(QStringLiteral("yyyy/MM/dd")),
            now.toString(QStringLiteral("HH:mm:ss")),
            QStringLiteral("%1 hours").arg(hours, 7, 'f', 4, QLatin1Char('0')),
            utc.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" UTC"),
            utc.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  UTC"),
            QStringLiteral("%1 hours").arg(utc.time().msecsSinceStartOfDay() / 3'600'000.0, 7, 'f', 4, QLatin1Char('0')),
            QStringLiteral("JD %1").arg(julianDate, 0, 'f', 8),
            sidereal(gmst) + QStringLiteral("  GST"),
            sidereal(gmst - 77.5 / 15.0) + QStringLiteral("  LST"),
            QStringLiteral("GMT"),
            QStringLiteral("W 000.00"),
        };
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->setText(texts[i]);
        panels[0]->setText(QStringLiteral("GMT"));
        panels[1]->setText(QStringLiteral("No DST"));
        panels[2]->setText(QString());
        panels[3]->setText(QString());
        panels[4]->setText(QStringLiteral("DOY: %1").arg(now.date().dayOfYear()));
    };
    update();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, update);
    timer.start(1000);

    window.show();
    return QApplication::exec();
}
