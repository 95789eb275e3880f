// Bearing and distance between the two stations, their readout in the beam
// panel, the published azimuth and the compass needle.

#include "app/FieldTexts.h"
#include "app/Unit1.h"
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/FontColour.h"
#include "controls/Image.h"
#include "controls/UpDown.h"
#include "geo/BeamNeedle.h"
#include "geo/DegreeText.h"
#include "geo/GreatCircle.h"
#include "geo/Rounding.h"
#include "lists/GeoText.h"
#include "platform/DdeComponents.h"
#include "platform/Platform.h"

#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>
#include <cmath>

namespace orvane {

namespace {

constexpr int kAzimuthDecimals = 1;
constexpr int kDistanceDecimals = 1;
constexpr int kNeedleWidthPx = 2;

// The whole-number part of a value, held within the range of int.
int wholePart(long double value)
{
    const long double whole = std::trunc(value);
    return static_cast<int>(std::clamp(whole, static_cast<long double>(INT_MIN),
                                       static_cast<long double>(INT_MAX)));
}

void caretToEnd(TEdit& edit)
{
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
}

}  // namespace

void TForm1::connectBeamReadout()
{
}

QChar TForm1::decimalSeparator() const
{
    return platform_.decimalSeparator();
}

bool TForm1::LongPathOn() const
{
    return fontColour(*BitBtnLP) == QColor(Qt::red);
}

QString TForm1::AzimuthText(long double azimuth) const
{
    return windowText(geo::FormatFixed(azimuth, kAzimuthDecimals, decimalSeparator().unicode()));
}

QString TForm1::DistanceText(long double distanceKm) const
{
    return windowText(geo::FormatFixed(distanceKm * beam_.DistanceFactor(), kDistanceDecimals,
                                       decimalSeparator().unicode()));
}

void TForm1::PublishAzimuth()
{
    const auto degrees = static_cast<int>(geo::RoundHalfEven(beam_.BeamAzimuth()));
    Azimuth->setText(QString::number(degrees));
    emit azimuthPublished(degrees);
}

std::optional<int> TForm1::PublishedDegrees() const
{
    bool whole = false;
    const int degrees = Azimuth->text().toInt(&whole);
    return whole ? std::optional<int>(degrees) : std::nullopt;
}

void TForm1::ShowDistance()
{
    EditDistance->setText(language_.DistancePrefix() + DistanceText(beam_.BeamDistance()));
    caretToEnd(*EditDistance);
}

void TForm1::BlankDistance()
{
    EditDistance->setText(language_.DistancePrefix());
    caretToEnd(*EditDistance);
}

void TForm1::ComputeBeam()
{
    // Without both stations there is nothing to compute, and nothing changes.
    const QString dxLocator = EditDXLocator->text();
    if (localStation_.LocalLocator().isEmpty() || dxLocator.isEmpty() || dxLocator == fields::kLocatorPlaceholder)
        return;

    const geo::Beam shortPath = geo::StationBeam(
        geoText(localStation_.LocalLocator()), geo::PointFromSplit(localStation_.LocalLatitude(), localStation_.LocalNorth(), localStation_.LocalLongitude(), localStation_.LocalEast()),
        geoText(dxLocator),
        geo::PointFromSplit(dxPosition_.DxLatitude(), CheckBoxLattitudeNordDX->isChecked(), dxPosition_.DxLongitude(),
                            CheckBoxLongitudeEstDX->isChecked()));
    beam_.set(shortPath.azimuth, shortPath.distanceKm);

    ShowAzimuth(AzimuthText(beam_.BeamAzimuth()));
    // The new azimuth is painted before the rest runs. Painting the readout
    // itself, rather than running the event loop, takes in no other input
    // meanwhile: a key waiting behind this one (a burst from a typing tool
    // or a scanner) would otherwise be handled inside this one, and so on,
    // until the stack ran out.
    EditAzimut->repaint();
    PublishAzimuth();
    ShowDistance();
    DrawBeamMarker();

    if (LongPathOn()) {
        const geo::Beam longPath = geo::LongPath({beam_.BeamAzimuth(), beam_.BeamDistance()});
        beam_.setAzimuth(longPath.azimuth);
        DrawBeamMarker();
        beam_.setDistance(longPath.distanceKm);
        ShowAzimuth(AzimuthText(beam_.BeamAzimuth()));
        PublishAzimuth();
        ShowDistance();
    }
}

void TForm1::ShowAzimuth(const QString& text)
{
    // Neither this write nor the arrows' own write of their position may
    // reach the azimuth field's change handler.
    const QSignalBlocker quiet(EditAzimut);
    if (!text.isEmpty()) {
        if (const auto value = geo::ReadDecimal(geoText(text), decimalSeparator().unicode()))
            UpDownAzimut->setPosition(wholePart(*value));
    }
    EditAzimut->setText(language_.AzimuthPrefix() + text);
    caretToEnd(*EditAzimut);
}

void TForm1::DrawBeamMarker()
{
    QImage& canvas = Image1->Canvas();
    canvas = Image2->Picture();   // erases the previous needle
    {
        QPainter painter(&canvas);
        painter.setPen(QPen(Qt::red, kNeedleWidthPx, Qt::SolidLine, Qt::RoundCap));
        const geo::PixelPoint tip = geo::NeedleEnd(beam_.BeamAzimuth());
        painter.drawLine(QPoint(geo::kDialCentreX, geo::kDialCentreY), QPoint(tip.x, tip.y));
    }
    Image1->update();
    emit beamOrStationShown();
}

}  // namespace orvane
