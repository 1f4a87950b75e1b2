#pragma once

#include <QImage>
#include <memory>

#include "output/Report.h"
#include "store/PosSiteData.h"

// The parts of the printed POS that tell of its site (store::PosSiteData), each in a slot of ours.
namespace output::posreport {

extern const QString kSiteFirmSlot;    // "SubRuoloImpresa": the firm's role and the lead contractor, in a)
extern const QString kEmergencySlot;   // "SubEmergenze": emergency numbers and emergency room, in a)
extern const QString kWorkPeriodSlot;  // "SubDurata": start, end and length of the firm's work, in c)
extern const QString kDrawingSlot;     // "SubPlanimetria": the site layout drawing, in c)
extern const QString kPscSlot;         // "SubPSC": the PSC the POS refers to and what it adds, in g)
extern const QString kDrawingImage;    // "ImagePlanimetria" of SubPlanimetria

std::unique_ptr<Report> makeSiteFirm(const store::PosSiteData& site, const QString& firmName);
std::unique_ptr<Report> makeEmergency(const store::PosSiteData& site);
// startDate: the work's start as printed (dd/MM/yyyy), empty when not given.
std::unique_ptr<Report> makeWorkPeriod(const store::PosSiteData& site, const QString& startDate);
// drawing: the picture to print; null when the POS has none or it cannot be drawn.
std::unique_ptr<Report> makeDrawing(const store::PosSiteData& site, const QImage& drawing, bool drawingIsPdf);
std::unique_ptr<Report> makePsc(const store::PosSiteData& site);

}  // namespace output::posreport
