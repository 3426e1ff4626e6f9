#include "PlanFixture.h"

#include "model/FootprintChecks.h"
#include "plan/BunkerMarks.h"
#include "plan/Contrast.h"
#include "plan/GroundPath.h"
#include "plan/TextWrap.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Triangles = std::vector<std::array<Vec3, 3>>;

// Two triangles covering the rectangle between these corners, in x and z.
void addRectangle(Triangles& triangles, float x0, float z0, float x1, float z1) {
    triangles.push_back({Vec3{x0, 0, z0}, Vec3{x1, 0, z0}, Vec3{x1, 0, z1}});
    triangles.push_back({Vec3{x0, 0, z0}, Vec3{x1, 0, z1}, Vec3{x0, 0, z1}});
}

struct ConcaveCase {
    const char* name;
    Triangles triangles;
    std::vector<Vec3> covered;   // in the model: in its arms
    std::vector<Vec3> uncovered; // in its notches or its hole
};

std::vector<ConcaveCase> concaveCases() {
    Triangles cross, ell, ring;
    // A plus 12 long with arms 4 wide; the bars overlap in the middle.
    addRectangle(cross, -6, -2, 6, 2);
    addRectangle(cross, -2, -6, 2, 6);
    // An L: a bar along x and one up z from its end.
    addRectangle(ell, 0, 0, 8, 2);
    addRectangle(ell, 0, 2, 2, 8);
    // A square ring 10 wide with a 6-wide hole, in four bars.
    addRectangle(ring, -5, -5, 5, -3);
    addRectangle(ring, -5, 3, 5, 5);
    addRectangle(ring, -5, -3, -3, 3);
    addRectangle(ring, 3, -3, 5, 3);
    return {
        {"cross",
         cross,
         {{0, 0, 0}, {5, 0, 0}, {-5, 0, 1}, {0, 0, 5}, {1, 0, -5}},
         {{4, 0, 4}, {-4, 0, 4}, {4, 0, -4}, {-4, 0, -4}}},
        {"L", ell, {{7, 0, 1}, {1, 0, 7}, {1, 0, 1}}, {{5, 0, 5}, {3, 0, 3}, {7, 0, 7}}},
        {"ring", ring, {{-4, 0, 0}, {4, 0, 0}, {0, 0, 4}, {0, 0, -4}}, {{0, 0, 0}, {2, 0, 2}}},
    };
}

// Turned a quarter and set down away from the field's centre, three pixels a scene length.
const BunkerPose pose{{fieldSpace::centreX + 40, 0, fieldSpace::centreZ - 25},
                      yawRotation(3.14159265f / 2)};
const SheetFrame frame{{500, 400}, 1, 3};

QPointF placedOnPage(const Vec3& inModel) {
    const Vec3 placed = rotatedBy(pose.orientation, inModel) + pose.position;
    return frame.toPage(placed.x, placed.z);
}

TEST(GroundOnPage, ConcaveModelsDrawTheirArmsAndLeaveTheirNotchesAndHolesEmpty) {
    for (const ConcaveCase& c : concaveCases()) {
        const GroundShape ground = groundOfTriangles(c.triangles);
        const QPainterPath path = groundOnPage(placedGround(ground, pose), frame);
        for (const Vec3& p : c.covered)
            EXPECT_TRUE(path.contains(placedOnPage(p))) << c.name << " at " << p.x << "," << p.z;
        for (const Vec3& p : c.uncovered)
            EXPECT_FALSE(path.contains(placedOnPage(p))) << c.name << " at " << p.x << "," << p.z;
    }
}

// The kit's giant plus (11.3 by 11.1 feet, arms 4 feet wide; a foot is two scene
// lengths) is a cross on the sheet, not the diamond of its convex outline.
TEST(GroundOnPage, TheKitsGiantPlusIsACross) {
    const Footprint* plus = defaultKitFootprints().footprint("X.mesh");
    ASSERT_NE(plus, nullptr);
    const QPainterPath path = groundOnPage(placedGround(plus->ground, pose), frame);
    for (const Vec3& arm :
         {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{-10, 0, 0}, Vec3{0, 0, 10}, Vec3{0, 0, -10}})
        EXPECT_TRUE(path.contains(placedOnPage(arm))) << arm.x << "," << arm.z;
    for (const Vec3& notch : {Vec3{8, 0, 8}, Vec3{-8, 0, 8}, Vec3{8, 0, -8}, Vec3{-8, 0, -8}})
        EXPECT_FALSE(path.contains(placedOnPage(notch))) << notch.x << "," << notch.z;
}

TEST(Contrast, FollowsTheGuidelinesRatiosAndPicksTheInkThatReads) {
    struct Case {
        QColor a, b;
        double ratio;
    };
    const Case known[] = {{Qt::black, Qt::white, 21},
                          {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
                          {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
                          {QColor(200, 30, 30), QColor(200, 30, 30), 1}};
    for (const Case& c : known) {
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
        EXPECT_NEAR(contrastRatio(c.b, c.a), c.ratio, 0.01) << c.a.name().toStdString();
    }
    struct Fill {
        QColor fill;
        bool lightInk;
    };
    const Fill fills[] = {{QColor(128, 38, 38), true},
                          {QColor(40, 40, 40), true},
                          {QColor(20, 80, 120), true},
                          {QColor(240, 200, 40), false},
                          {QColor(250, 250, 250), false},
                          {QColor(230, 120, 170), false},
                          // Where black and white read about as well.
                          {QColor(118, 118, 118), false},
                          {QColor(116, 116, 116), true}};
    for (const Fill& f : fills) {
        const Ink ink = inkOn(f.fill);
        EXPECT_EQ(ink.text == QColor(Qt::white), f.lightInk) << f.fill.name().toStdString();
        EXPECT_GE(contrastRatio(ink.text, f.fill), 4.5) << f.fill.name().toStdString();
        EXPECT_NE(ink.halo, ink.text);
    }
}

TEST(BunkerMarks, FacingIsTheModelsPlusZSeenFromAbove) {
    struct Case {
        float degrees;
        double x, z;
    };
    // A quarter turn counter-clockwise seen from above brings +z to +x.
    for (const Case& c : {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{-90, -1, 0}}) {
        const auto facing = facingOf(yawRotation(c.degrees * 3.14159265f / 180));
        ASSERT_TRUE(facing) << c.degrees;
        EXPECT_NEAR(facing->first, c.x, 1e-5) << c.degrees;
        EXPECT_NEAR(facing->second, c.z, 1e-5) << c.degrees;
    }
    // Tipped onto its back it faces straight up: no mark.
    const float half = std::sqrt(0.5f);
    EXPECT_FALSE(facingOf(Quat{half, half, 0, 0}));

    struct Model {
        const char* code;
        const char* family;
        bool faces;
    };
    const Model models[] = {{"SD", "", true},
                            {"MD", "", true},
                            {"Wg", "", true},
                            {"GW", "", true},
                            {"T", "", true},
                            {"MT", "", true},
                            // Another kit's codes: its table's family tells.
                            {"XD", "Dorito", true},
                            {"", "giant wing", true},
                            {"Q", "Maya temple", true},
                            {"Br", "brick", false},
                            {"MW", "mini-W", false},
                            {"GP", "giant plus", false},
                            {"Tr", "tree", false},
                            {"SB", "snake beam (one 10-ft section)", false},
                            {"sd", "", false},
                            {"", "", false}};
    for (const Model& m : models) {
        Footprint model;
        model.code = m.code;
        model.family = m.family;
        EXPECT_EQ(facingMatters(model), m.faces) << m.code << " " << m.family;
    }
}

TEST(BunkerMarks, CodesStandOnTheLeftHalfAndTheFiftyOrEverywhere) {
    struct Case {
        float offset; // scene lengths from the 50
        bool leftHalf, all;
    };
    const Case cases[] = {{-300, true, true},
                          {-fieldSpace::halfwayBand - 1, true, true},
                          {0, true, true},
                          {fieldSpace::halfwayBand, true, true},
                          {fieldSpace::halfwayBand + 0.5f, false, true},
                          {300, false, true}};
    for (const Case& c : cases) {
        const Vec3 at{fieldSpace::centreX + c.offset, 0, fieldSpace::centreZ + 40};
        EXPECT_EQ(carriesCode(CodesShown::LeftHalf, at), c.leftHalf) << c.offset;
        EXPECT_EQ(carriesCode(CodesShown::All, at), c.all) << c.offset;
    }
}

TEST(WrappedLines, BreaksBetweenPiecesWithinTheWidthAndLosesNone) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    const QFontMetricsF metrics(font);
    QStringList pieces;
    for (int i = 1; i <= 60; ++i)
        pieces << QString::number(i * 7);
    const double width = metrics.horizontalAdvance(QStringLiteral("000, 000, 000, 000,"));
    const QStringList lines = wrappedLines(metrics, pieces, QStringLiteral(","), width);
    EXPECT_GT(lines.size(), 10);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
    EXPECT_EQ(lines.join(QLatin1Char(' ')), pieces.join(QStringLiteral(", ")));
    // A piece wider than a line stands alone; nothing makes no line.
    EXPECT_EQ(wrappedLines(metrics, {QStringLiteral("1000-2000")}, QStringLiteral(","), 1),
              QStringList{QStringLiteral("1000-2000")});
    EXPECT_TRUE(wrappedLines(metrics, {}, QStringLiteral(","), width).isEmpty());
}

} // namespace
