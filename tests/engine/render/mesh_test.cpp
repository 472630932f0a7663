/*
 * Pins down what Mesh promises to code that caches or deforms it: two change counters, refusal of
 * data that would break its indices, independent clones, and recalculated normals and bounds. Most
 * tests start from the same four-vertex quad, change it through the setters or EditVertices, and
 * compare state before and after. The last two work out normals by hand, first on two triangles
 * and then on a dented box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/Primitives.h"

namespace engine {
namespace {

// A unit square of two triangles facing -Z: Cross((0,1,0), (1,1,0)) = (0, 0, -1). Normals, uvs and
// colours are left unset, which the tests for refused normals and growing uvs build on.
std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>("quad");
    m->SetVertices({Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0)});
    m->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return m;
}

TEST(Mesh, EveryKindOfChangeBumpsTheVersion) {
    auto m = Quad();
    uint64_t last = m->version();
    // Moves the mark along on every call, so each check judges just the changes made since the
    // previous one.
    auto bumped = [&] {
        const bool changed = m->version() > last;
        last = m->version();
        return changed;
    };
    // Writing back identical data still counts as a change; the mesh does not compare contents.
    m->SetVertices(std::vector<Vec3>(m->vertices()));
    EXPECT_TRUE(bumped());
    m->EditVertices()[0].z = -0.5f;
    EXPECT_TRUE(bumped());
    m->MarkChanged();
    EXPECT_TRUE(bumped());
    m->RecalculateNormals();
    EXPECT_TRUE(bumped());
    m->RecalculateBounds();
    EXPECT_TRUE(bumped());
    m->SetColors(std::vector<Color>(4, Color::Red()));
    EXPECT_TRUE(bumped());
    m->SetTriangles({0, 1, 2}, 0);
    EXPECT_TRUE(bumped());
    // Reading does not.
    (void)m->vertices();
    (void)m->GetTriangles(0);
    (void)m->triangles();
    EXPECT_FALSE(bumped());
}

TEST(Mesh, TopologyVersionOnlyMovesWithCountsAndTriangles) {
    auto m = Quad();
    const uint64_t topo = m->topologyVersion();
    m->EditVertices()[1].y = 2.0f;
    m->RecalculateNormals();
    // Moves every vertex but keeps the count at 4, so the topology version must stand still.
    m->SetVertices(std::vector<Vec3>(4, Vec3::One()));
    EXPECT_EQ(m->topologyVersion(), topo);
    // The same number of triangles with one winding flipped: the index contents count, not just
    // their number.
    m->SetTriangles({0, 2, 1}, 0);
    EXPECT_GT(m->topologyVersion(), topo);
    const uint64_t t2 = m->topologyVersion();
    // Going from 4 to 5 vertices moves the topology version although the triangles stay the same.
    m->SetVertices(std::vector<Vec3>(5, Vec3::One()));
    EXPECT_GT(m->topologyVersion(), t2);
}

// A refused call must change nothing and log one error, so five bad calls give exactly five errors
// and the quad stays as it was. The echo is switched by hand here, with no ASSERT in between that
// could leave the test before it is back on.
TEST(Mesh, BadTrianglesAndShrinkingVerticesAreRefusedWithAnError) {
    LogCapture log;
    Log::SetEcho(false);
    auto m = Quad();
    const std::vector<uint32_t> before = m->GetTriangles(0);
    m->SetTriangles({0, 1}, 0);            // not whole triangles
    m->SetTriangles({0, 1, 4}, 0);         // index past the vertices
    m->SetTriangles({0, 1, 2}, 1);         // no such sub-mesh
    m->SetVertices(std::vector<Vec3>(3));  // the triangles use vertex 3
    m->SetNormals(std::vector<Vec3>(2));   // wrong count
    Log::SetEcho(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_EQ(m->GetTriangles(0), before);
    EXPECT_EQ(m->vertexCount(), 4);
    EXPECT_TRUE(m->normals().empty());
    EXPECT_TRUE(m->IsConsistent());
}

TEST(Mesh, SubMeshesConcatenateAndGrowingVerticesKeepsAttributesInStep) {
    auto m = Quad();
    m->SetUV(std::vector<Vec2>(4, Vec2(0.5f, 0.5f)));
    m->SetSubMeshCount(2);
    m->SetTriangles({0, 2, 3}, 1);
    // Indices are joined in sub-mesh order: the six of sub-mesh 0, then the three of sub-mesh 1.
    EXPECT_EQ(m->triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 3}));
    EXPECT_EQ(m->triangleCount(), 3);
    // Growing from 4 to 6 vertices must extend the uvs too, or the mesh would no longer be
    // consistent.
    m->SetVertices(std::vector<Vec3>(6, Vec3::Zero()));
    EXPECT_EQ(m->uv().size(), 6u);
    EXPECT_TRUE(m->IsConsistent());
    // Lowering the count drops the triangles of the removed sub-mesh and keeps those of the first.
    m->SetSubMeshCount(1);
    EXPECT_EQ(m->triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Valid only because the vertices grew to six above; index 5 would be refused on the plain
    // quad.
    m->SetAllTriangles({5, 4, 3});
    EXPECT_EQ(m->subMeshCount(), 1);
    EXPECT_EQ(m->triangleCount(), 1);
}

TEST(Mesh, CloneIsIndependentAndClearEmpties) {
    auto original = Quad();
    original->MarkDynamic();
    original->SetReadable(false);
    // The name and the dynamic and readable flags carry over, but the copy gets an instance id of
    // its own.
    auto copy = original->Clone();
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
    EXPECT_EQ(copy->name, "quad");
    EXPECT_TRUE(copy->isDynamic());
    EXPECT_FALSE(copy->isReadable());
    copy->EditVertices()[2] = Vec3(9, 9, 9);
    copy->RecalculateBounds();
    EXPECT_EQ(original->vertices()[2], Vec3(1, 1, 0));
    EXPECT_EQ(original->bounds().Max(), Vec3(1, 1, 0));

    copy->Clear();
    EXPECT_EQ(copy->vertexCount(), 0);
    // A cleared mesh keeps one empty sub-mesh, so sub-mesh 0 still exists.
    EXPECT_EQ(copy->subMeshCount(), 1);
    EXPECT_TRUE(copy->triangles().empty());
    EXPECT_EQ(original->triangleCount(), 2);
}

TEST(Mesh, RecalculateBoundsWrapsTheVertices) {
    auto m = Quad();
    m->EditVertices()[3] = Vec3(4, -2, 7);
    m->RecalculateBounds();
    // The untouched vertices still count: they supply the 0 in x and z here and the 1 in y below.
    EXPECT_EQ(m->bounds().Min(), Vec3(0, -2, 0));
    EXPECT_EQ(m->bounds().Max(), Vec3(4, 1, 7));
}

TEST(Mesh, NormalsAreAreaWeightedAndSplitVerticesStaySplit) {
    // Two triangles share vertex 0: a large one facing -Z and one of a sixteenth of its area
    // facing +X.
    auto m = std::make_shared<Mesh>();
    m->SetVertices({Vec3(0, 0, 0), Vec3(0, 2, 0), Vec3(2, 0, 0), Vec3(0, 0, 0.5f), Vec3(0, 0.5f, 0),
                    Vec3(0, 0, 0)});
    // Triangle (0, 1, 2): Cross((0,2,0), (2,0,0)) = (0, 0, -4); triangle (0, 4, 3):
    // Cross((0,0.5,0), (0,0,0.5)) = (0.25, 0, 0). Vertex 5 sits on vertex 0 but is not used.
    m->SetTriangles({0, 1, 2, 0, 4, 3}, 0);
    m->RecalculateNormals();
    // Summing the unnormalised cross products weights by area and gives an x of about 0.06 at
    // vertex 0. Averaging unit normals would give about 0.71 instead.
    const Vec3 expected = Vec3(0.25f, 0, -4).Normalized();
    EXPECT_NEAR(m->normals()[0].x, expected.x, 1e-5f);
    EXPECT_NEAR(m->normals()[0].z, expected.z, 1e-5f);
    // Vertices 1 and 3 belong to one triangle each, so they take its face normal exactly.
    EXPECT_EQ(m->normals()[1], Vec3(0, 0, -1));
    EXPECT_EQ(m->normals()[3], Vec3(1, 0, 0));
    EXPECT_EQ(m->normals()[5], Vec3::Up());  // unused: split from vertex 0, not averaged
}

TEST(Mesh, DentedBoxNormalsTiltTowardsTheDent) {
    // A 2 m box with 4 x 4 quads per face; the centre vertex of the top face is pushed down.
    auto box = BuildBox({Vec3(2, 2, 2), 4, 4, 4});
    box->RecalculateNormals();
    // Found before the dent is made, while the face is flat. Four quads over 2 m put vertices at
    // multiples of 0.5, which floats hold exactly, so comparing with == works.
    int centre = -1, east = -1, north = -1;
    const auto& v = box->vertices();
    for (int i = 0; i < box->vertexCount(); ++i) {
        const Vec3 p = v[static_cast<size_t>(i)];
        if (box->normals()[static_cast<size_t>(i)].y < 0.99f) continue;  // top face only
        if (p == Vec3(0, 1, 0)) centre = i;
        if (p == Vec3(0.5f, 1, 0)) east = i;
        if (p == Vec3(0, 1, 0.5f)) north = i;
    }
    // An index still at -1 would become a huge size_t below, so a vertex not found has to end the
    // test here.
    ASSERT_GE(centre, 0);
    ASSERT_GE(east, 0);
    ASSERT_GE(north, 0);
    // A drop of 0.3 m over a grid step of 0.5 m slopes the triangles around the centre, while
    // those further out stay flat.
    box->EditVertices()[static_cast<size_t>(centre)].y = 0.7f;
    box->RecalculateNormals();
    box->RecalculateBounds();
    const auto& n = box->normals();
    // Neighbours lean towards the dent, still mostly up.
    EXPECT_LT(n[static_cast<size_t>(east)].x, -0.1f);
    EXPECT_LT(n[static_cast<size_t>(north)].z, -0.1f);
    EXPECT_GT(n[static_cast<size_t>(east)].y, 0.7f);
    // The dent's own normal stays up by symmetry; a far vertex of the face is untouched.
    EXPECT_NEAR(n[static_cast<size_t>(centre)].y, 1.0f, 1e-4f);
    for (int i = 0; i < box->vertexCount(); ++i) {
        const Vec3 p = v[static_cast<size_t>(i)];
        // The box has a copy of this corner for each of the three faces that meet there; the
        // normal picks the one on the top face. Its triangles do not touch the centre, so its
        // normal must be exactly up.
        if (p == Vec3(-1, 1, -1) && n[static_cast<size_t>(i)].y > 0.5f) {
            EXPECT_EQ(n[static_cast<size_t>(i)], Vec3::Up());
        }
    }
    // The side faces are not affected and the bounds still hold the full box.
    EXPECT_EQ(box->bounds().Size(), Vec3(2, 2, 2));
}

}  // namespace
}  // namespace engine
