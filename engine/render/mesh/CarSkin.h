#pragma once
// The car body skin behind BuildCarKit: a grid of stations along the car (increasing z) by
// section points from the bottom centre up the side to the roof centre, for each half of the
// car, plus which part owns each grid cell. Internal to the mesh builders.
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/render/mesh/CarKit.h"

namespace engine::carskin {

// Who owns a skin cell. Lamps are not here: they are shells laid over the body.
enum Owner : int8_t {
    kCut = -1,  // wheel arch opening
    kBody = 0,
    kHood,
    kTrunk,
    kFrontBumper,
    kRearBumper,
    kDoorFL,
    kDoorFR,
    kDoorRL,
    kDoorRR,
    kWindshield,
    kRearWindow,
    kWindowFL,
    kWindowFR,
    kWindowRL,
    kWindowRR,
    kOwnerCount
};

enum Lamp : int8_t { kNoLamp = -1, kHeadL = 0, kHeadR, kBrakeL, kBrakeR, kLampCount };

// Named rows of the section (bottom centre = 0, roof centre = kTop).
inline constexpr int kCornerTop = 6;   // top of the rounded bottom edge
inline constexpr int kSill = 7;        // bottom edge of the doors
inline constexpr int kBumperTop = 10;  // top edge of the bumpers
inline constexpr int kLampBottom = 12;
inline constexpr int kShoulderLow = 15;  // top of the flat side, start of the shoulder round
inline constexpr int kShoulderTop = 18;  // fender / hood line
inline constexpr int kCabinBase = 20;    // window sill: top edge of the doors
inline constexpr int kWindowTop = 25;
inline constexpr int kRoofEdge = 27;
inline constexpr int kTop = 32;
inline constexpr int kRows = kTop + 1;

struct Layout {
    float zFront, zRear;            // body ends
    float zWindshield, zRoofFront;  // windshield base and top
    float zRearWindow, zRoofRear;   // rear window base and top
    float zFrontAxle, zRearAxle;
    float archRadius, wellInnerX;
    float zDoorFront, zPillarB, zDoorRear, pillarHalf, zWindowFront;
    float zFrontBumper, zRearBumper, zHoodFront, zTrunkRear;
};

struct Skin {
    CarKitOptions options;  // after clamping
    Layout layout;
    std::vector<float> z;  // stations, increasing
    // positions[(side * stations + i) * kRows + j]; side 0 is the right half (x >= 0).
    std::vector<Vec3> positions;
    // owner[(side * (stations - 1) + i) * kTop + j] for the cell between stations i, i + 1
    // and rows j, j + 1.
    std::vector<Owner> owner;
    std::vector<Lamp> lamp;

    int stations() const { return static_cast<int>(z.size()); }
    const Vec3& At(int side, int i, int j) const {
        return positions[static_cast<size_t>((side * stations() + i) * kRows + j)];
    }
    size_t CellIndex(int side, int i, int j) const {
        return static_cast<size_t>((side * (stations() - 1) + i) * kTop + j);
    }
    // The four corners of a cell in the order whose front faces outward.
    void CellCorners(int side, int i, int j, Vec3 out[4]) const {
        CellCornersOf(positions, stations(), side, i, j, out);
    }
    static void CellCornersOf(const std::vector<Vec3>& grid, int stations, int side, int i, int j,
                              Vec3 out[4]);
};

Skin BuildSkin(const CarKitOptions& options);

}  // namespace engine::carskin
