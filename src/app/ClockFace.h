#pragma once

#include "app/CaptureButton.h"
#include "clock/Face.h"
#include "ui/FaceColors.h"
#include "ui/MainWindowNames.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;

namespace kelvora {

// The clock face of the main window ("Form1Face"), laid out in twips on an area of the
// documented size: seven frames holding the eleven display labels, and the capture button
// below them. It shows a face value and carries the face's colours; the button keeps the
// desktop's colours, being no part of the face.
class ClockFace final : public QWidget {
    Q_OBJECT

public:
    explicit ClockFace(QWidget* parent = nullptr);

    // Writes every text of a tick into its label.
    void show(const clock::Face& face);

    QLabel* label(FaceLabel name) const { return m_labels[static_cast<size_t>(name)]; }
    QGroupBox* frame(FaceFrame name) const { return m_frames[static_cast<size_t>(name)]; }
    CaptureButton* captureButton() const { return m_captureButton; }

    // The colours of the frames and labels as shown, and new ones; the window's background
    // is not the face's own and is left to the caller.
    void readColors(FaceColors& colors) const;
    void applyColors(const FaceColors& colors);

signals:
    // "Capture Event Time to File" was pressed.
    void captureClicked();

private:
    QLabel* addDisplayLabel(FaceLabel name, FaceFrame frame, int left, int width, double points,
                            const char* toolTip, const char* description);

    std::array<QGroupBox*, std::size(kFaceFrames)> m_frames{};
    std::array<QLabel*, std::size(kFaceLabels)> m_labels{};
    CaptureButton* m_captureButton = nullptr;  // Command2
};

}  // namespace kelvora
