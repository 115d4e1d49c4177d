#include "eventlog/LogPrinter.h"

#include "platform/Printing.h"
#include "ui/Layout.h"
#include "ui/MainWindowPort.h"
#include "eventlog/DateStamps.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QTextLayout>

namespace kelvora {

namespace {

// The print position on the job's pages, moved line by line as a line printer would be.
// Columns are as wide as the average character of the font in force; column 1 is at the
// left margin.
class PrintHead {
public:
    PrintHead(QPagedPaintDevice& device, QPainter& painter)
        : m_device(device)
        , m_painter(painter)
        , m_page(device.pageLayout().paintRectPixels(device.logicalDpiY()))
        , m_font(painter.font())
    {
    }

    bool ok() const { return m_ok; }

    void setFont(const QFont& font)
    {
        m_font = font;
        m_painter.setFont(font);
    }
    const QFont& font() const { return m_font; }

    // Moves to column n of this line, or of the next one when the position is already past it.
    void tab(int column)
    {
        const double x = (column - 1) * metrics().averageCharWidth();
        if (m_x > x)
            newLine();
        m_x = x;
    }

    // Prints text at the position and stays on the line.
    void put(const QString& text)
    {
        if (!makeRoom())
            return;
        const QFontMetricsF fm = metrics();
        const double room = m_page.width() - m_x;
        if (fm.horizontalAdvance(text) <= room || text.isEmpty()) {
            draw(text, fm);
            m_x += fm.horizontalAdvance(text);
            return;
        }
        // Too wide for the page: wrapped at word boundaries, or anywhere in a long word.
        QTextLayout layout(text, m_font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool first = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(first ? room : m_page.width());
            if (!first) {
                newLine();
                if (!makeRoom())
                    break;
            }
            const QString part = text.mid(line.textStart(), line.textLength());
            draw(part, fm);
            m_x += fm.horizontalAdvance(part);
            first = false;
        }
        layout.endLayout();
    }

    // Prints text at the position and ends the line.
    void print(const QString& text)
    {
        put(text);
        newLine();
    }

    void newLine()
    {
        if (!makeRoom())
            return;
        m_y += metrics().lineSpacing();
        m_x = 0;
    }

private:
    QFontMetricsF metrics() const { return QFontMetricsF(m_font, &m_device); }

    // Starts a new page when the current line would not fit on this one.
    bool makeRoom()
    {
        if (!m_ok)
            return false;
        if (m_y > 0 && m_y + metrics().lineSpacing() > m_page.height()) {
            if (!m_device.newPage()) {
                m_ok = false;
                return false;
            }
            m_y = 0;
        }
        return true;
    }

    void draw(const QString& text, const QFontMetricsF& fm)
    {
        if (!text.isEmpty())
            m_painter.drawText(QPointF(m_x, m_y + fm.ascent()), text);
    }

    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QRect m_page;
    QFont m_font;
    double m_x = 0;
    double m_y = 0;
    bool m_ok = true;
};

void printCopy(PrintHead& head, const LogPrintout& printout)
{
    head.print(QString());  // in the font left by the printer or by the previous copy
    head.setFont(arialFont(24, true));
    head.tab(13);
    head.print(QStringLiteral("Kelvora"));
    head.setFont(arialFont(12, true));
    head.print(QString());
    head.tab(28);
    head.print(headerStamp(printout.printedAt) + QStringLiteral("   (local time)"));
    head.setFont(arialFont(12, false));
    head.print(QString());
    head.tab(37);
    head.put(QStringLiteral("Longitude: ") + printout.longitude);
    head.tab(62);
    head.print(printout.zone);
    head.print(QString());
    head.tab(44);
    head.print(QStringLiteral("==================="));
    head.tab(44);
    head.print(QStringLiteral("||  Event Time Capture  ||"));
    head.tab(44);
    head.print(QStringLiteral("==================="));
    for (int i = 0; i < 3; ++i)
        head.print(QString());

    // The log, each of its lines on a line of its own, then one line end more.
    const QStringList lines = printout.text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!head.ok())
            return;
        head.print(line);
    }
}

}  // namespace

bool printLog(PrintJob& job, const LogPrintout& printout, MainWindowPort& main)
{
    QPainter painter;
    if (!painter.begin(&job.device())) {
        main.setPanelText(Panel::StopWatch, QString());
        return false;
    }
    PrintHead head(job.device(), painter);
    for (int copy = 0; copy < std::max(job.copies(), 1) && head.ok(); ++copy) {
        main.setPanelText(Panel::StopWatch, QStringLiteral("Printing"));
        printCopy(head, printout);
    }
    const bool ended = painter.end();
    main.setPanelText(Panel::StopWatch, QString());
    return head.ok() && ended && !job.failed();
}

}  // namespace kelvora
