#pragma once

#include "clock/SkyEarthOrientation.h"
#include "clock/SkyTargets.h"
#include "sky/NightZone.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvora {

// Where a night is planned and in which zone its times are given, as the clock shows it.
struct NightPlace {
    double longitude = 0.0;          // radians, east positive
    std::optional<double> latitude;  // degrees, as stored; none where none is
    QString longitudeText;           // as the face shows it: "W 111.60"
    QString zoneText;                // as the face shows it: "Mountain - 7"
    NightZone zone;

    static NightPlace ofFace(const clock::Face& face, std::optional<double> latitude);

    // "N31.96  W 111.60  Mountain - 7": the latitude as stored (left out where none is), the
    // longitude and the zone.
    QString heading() const;

    bool operator==(const NightPlace& other) const = default;
};

// What the altitude chart draws: the night from noon to noon in even steps, the Sun's
// altitude for the twilight shading, a curve for the Moon and one for each target.
struct NightChartData {
    struct Curve {
        QString name;
        std::vector<double> altitudes;  // degrees, one a step
    };
    double start = 0.0;  // Julian Dates of UT
    double step = 0.0;
    std::vector<double> sunAltitudes;  // degrees, one a step
    std::vector<Curve> curves;         // the Moon first
    double threshold = 30.0;           // degrees
    NightZone zone;

    int steps() const { return static_cast<int>(sunAltitudes.size()); }
    double at(int index) const { return start + index * step; }
};

// What to plan: a night by the date of its evening, for a place, with the targets and the
// altitude they must stand above. The Earth's orientation is the IERS's where its data covers
// the night.
struct NightRequest {
    NightPlace place;
    QDate date;
    int threshold = 30;  // degrees
    std::vector<clock::Target> targets;
    std::optional<clock::EarthOrientation> orientation;

    // The middle of the night, at which the Earth's orientation is taken.
    double middle() const { return (place.zone.noonOf(date) + place.zone.noonOf(date.addDays(1))) / 2; }
};

// One night as the Tonight window shows it, copies it and exports it, every text made here:
// the heading, the Sun's and the Moon's events in the order they happen from noon to noon
// (those that do not happen after them, saying why), the dark hours, the Moon and its next
// phases in date order, the targets' hours above the threshold while dark, and the chart.
struct NightPlan {
    QDate date;
    QString heading;                 // NightPlace::heading
    QString note;                    // in place of the events where they cannot be shown
    QList<QStringList> events;       // each the event's caption and its local time, or why none
    QString dark;                    // "Dark: 18:24 – 05:44"
    QString moonless;                // "Dark without the Moon: …"
    QString moon;                    // "Moon at midnight: …"
    QString phases;                  // "Next: …"
    QString targetsHeader;           // "Above 30° while dark"
    QList<QStringList> targets;      // each the target's name and its hours
    NightChartData chart;            // no steps where no chart is drawn

    bool hasChart() const { return chart.steps() > 0; }

    // "Night of 2026-12-12".
    QString title() const;

    // Everything the window lists, as the clipboard gets it: the heading first, a line each,
    // the two parts of a row split by a tab.
    QString text() const;

    static NightPlan of(const NightRequest& request);
};

}  // namespace kelvora
