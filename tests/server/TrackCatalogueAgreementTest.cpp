// The development server and the desktop client hand out one track-part
// catalogue: what the server answers to "getavailabletrackparts" is, part for
// part, what the client's generator writes into its "trackparts.json".
#include <gtest/gtest.h>

#include <map>

#include "ServerHarness.h"
#include "factory/DevTrackPartFactory.h"
#include "model/BuildableTrackPart.h"
#include "support/TempFolder.h"

using servertest::json;
using servertest::ServerHarness;

TEST(TrackCatalogueAgreement, TheServerServesWhatTheClientWrites) {
    ServerHarness s("catalogue");
    const std::string sid = s.newPlayer();
    const auto reply = s.op(sid, "getavailabletrackparts");
    ASSERT_TRUE(reply.good());
    const json& served = reply.body["partlist"];

    testsupport::TempFolder folder;
    ASSERT_TRUE(DevTrackPartFactory::execute(folder.path().string()));
    const json file = DevTrackPartFactory::getTrackpartsFromLocalFile(folder.path().string());
    ASSERT_TRUE(file.is_object());
    const json& written = file["parts"]["partlist"];

    ASSERT_EQ(served.size(), 22u);
    ASSERT_EQ(written.size(), served.size());
    for (std::size_t i = 0; i < served.size(); ++i) {
        SCOPED_TRACE(served[i].value("id", "?"));
        // The same record in the same place, down to the text of every number.
        EXPECT_EQ(written[i].dump(), served[i].dump());
    }

    // And the game reads the same parts from either.
    const auto fromServer = BuildableTrackPart::readCatalogue(reply.body);
    const auto fromFile = BuildableTrackPart::readCatalogue(file);
    ASSERT_EQ(fromServer.size(), 22u);
    ASSERT_EQ(fromFile.size(), fromServer.size());
    for (const auto& [id, part] : fromServer) {
        ASSERT_TRUE(fromFile.count(id)) << id;
        EXPECT_EQ(fromFile.at(id)->getAsObject(), part->getAsObject()) << id;
    }
}
