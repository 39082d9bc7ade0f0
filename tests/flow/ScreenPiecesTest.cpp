// The pieces of the menu screens whose rules are easy to get wrong: level
// stripes, the car list's marks, the garage's back rule, the reward
// listener, and the mechanic tree with missing data or a cycle.
#include "ads/AdContext.h"
#include "core/localisation/LocaProvider.h"
#include "platform/files/Files.h"
#include "ads/IAdManager.h"
#include "model/MechanicUpgradeConfig.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "statemachines/game/GarageState.h"
#include "support/ScreenPiecesFixture.h"
#include "ui/mechanicupgrade/OccludingMechanicUpgradesView.h"
#include "ui/mechanicupgrade/UpgradeConnectionHelper.h"
#include "ui/stateui/GarageUI.h"
#include "helper/Helper.h"
#include "ui/stateui/LevelProgress.h"
#include "ui/stateui/MainMenuUI.h"
#include "ui/stateui/PlayerInfoUI.h"
#include "TextLayoutCheck.h"
#include "ui/TextfieldFactory.h"
#include "ui/stateui/CarUpgradeView.h"
#include "ui/stateui/UpgradeCarUI.h"
#include "model/GameRules.h"
#include "ui/stateui/PlayerNameView.h"
#include "view/carlist/CarListView.h"

using flowtest::carJson;
using flowtest::ScreenPieces;

// The stripes are given a share, not a level, so level n of five goes in as n / 5: level 3 sets
// 0.6 and must light three stripes. Level 0 is the exception, because a share of 0 still lights
// one stripe and so counts the same as level 1.
TEST_F(ScreenPieces, LevelStripesLightFromTheRightOnePerLevelAndOneAtLevelZero) {
  const struct { int level, lit; } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
  for (const auto& c : cases) {
    LevelProgress stripes(5, 100);
    stripes.setPercent(c.level / 5.0);
    EXPECT_EQ(stripes.litCount(), c.lit) << "level " << c.level;
  }
  LevelProgress three(5, 100);
  three.setPercent(3 / 5.0);
  // With three of five stripes lit from the right, indices 0 and 1 are off and index 4 is on. The
  // stripes are compared with each other, so the test names no texture and holds when the artwork
  // is exchanged.
  EXPECT_EQ(three.stripes()[1]->texture(), three.stripes()[0]->texture()) << "the left stripes stay off";
  EXPECT_NE(three.stripes()[4]->texture(), three.stripes()[0]->texture()) << "the rightmost stripe is lit";
  LevelProgress clamped(4, 100);
  // A share above 1 stops at the number of stripes: 7 on four stripes lights 4, not 28.
  clamped.setPercent(7);
  EXPECT_EQ(clamped.litCount(), 4);
}

TEST_F(ScreenPieces, CarListMarksOnlyAllowedCarsAndExcludesByTheTrack) {
  // The track below excludes "snowcat", which is the second value given for c2 and not its id
  // "c2". A row is therefore ruled out by that second value, and a track that listed "c2" would be
  // a different case.
  ownPlayer({carJson("c1", "rookie"), carJson("c2", "snowcat")});
  const nlohmann::json t = {{"_id", "track"}, {"excludedcarids", {"snowcat"}}};
  auto track = std::make_shared<TrackModel>(&t);
  int selected = 0;
  CarListView list([&](BigCarSelectButton&) { ++selected; }, track);
  list.initForCars(&CarListView::ownCars);
  ASSERT_EQ(list.rows().size(), 2u);
  EXPECT_EQ(list.rows()[0]->pressArea()->id(), "selectcar.0");
  EXPECT_TRUE(list.rows()[1]->excluded());
  EXPECT_FALSE(list.rows()[1]->pressArea()->isEnabled());

  // The order of these three calls matters, since each starts from the marks the one before it
  // left: c1 is marked, the refused c2 takes that mark away, and then null is asked for.
  EXPECT_TRUE(list.markButtonSelected(car("c1")));
  EXPECT_TRUE(list.rows()[0]->selected());
  // Asking for the excluded car is refused with false, yet it still clears the mark on c1. A
  // caller that gets false must not assume the earlier selection is still shown.
  EXPECT_FALSE(list.markButtonSelected(car("c2")));
  EXPECT_FALSE(list.rows()[0]->selected());
  EXPECT_FALSE(list.rows()[1]->selected()) << "an excluded row is never marked";
  // True means that the request was not refused, not that a row is now marked.
  EXPECT_TRUE(list.markButtonSelected(nullptr)) << "a car no row shows unmarks all";

  CarListView free([](BigCarSelectButton&) {}, nullptr);
  free.initForCars(&CarListView::ownCars);
  EXPECT_FALSE(free.rows()[1]->excluded()) << "without a track nothing is excluded";
  free.dispose();
  list.dispose();
}

// The rule is one comparison: back leads to the owner's page when the ticket's id equals the
// player's next ticket id, and having none on both sides counts as equal. So "t1" with "t1" and
// none with none give true, while a value on one side only, or two different values, give false.
TEST_F(ScreenPieces, GarageBackLeadsToTheOwnersPageOnlyForTheNextTicket) {
  const struct {
    const char* next;    // the player's "nextticketid" ("" = none)
    const char* ticket;  // the ticket's id (nullptr = a local ticket)
    bool owner;
  } cases[] = {
      {"t1", "t1", true},      // the boost race's ticket
      {"t1", "t2", false},     // any other ticket: its preview
      {"", "t2", false},       // no next ticket
      {"", nullptr, true},     // a local ticket while none is next: the own page
      {"t1", nullptr, false},  // a local ticket while a boost race waits
  };
  for (const auto& c : cases) {
    ownPlayer({}, c.next);
    nlohmann::json data = nlohmann::json::object();
    // A local ticket has no "_id" key at all, so the key is left out here and not set to null.
    if (c.ticket) data["_id"] = c.ticket;
    TicketModel ticket(&data);
    EXPECT_EQ(GarageState::backLeadsToOwner(ticket), c.owner) << c.next << " / " << (c.ticket ? c.ticket : "local");
  }
  // The server's empty text is no next ticket.
  nlohmann::json p = {{"_id", "me"}, {"nextticketid", ""}};
  // The model is built straight from the JSON so that the "nextticketid" key is certainly present
  // though empty. A ticket without an id must match it just as it matches a player who has no next
  // ticket.
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p));
  EXPECT_TRUE(GarageState::backLeadsToOwner(TicketModel()));
}

namespace {
// This ad manager has a video ready for every context, and playing one only notes the context and
// counts the call. It sends no reward itself, so the test decides when ON_REWARDED comes. The
// context is public so that the test can also pretend that another video was played in between.
class StubAds : public IAdManager {
 public:
  void init(const std::string&) override {}
  bool canShowVideo() override { return true; }
  bool hasAdViewsLeft(const std::string&) override { return true; }
  void playVideo(const std::string& c) override {
    context = c;
    ++played;
  }
  const std::string& currentAdContext() const override { return context; }
  std::string context;
  int played = 0;
};
}  // namespace

TEST_F(ScreenPieces, GarageDropsItsRewardListenerWhenAnotherVideoPays) {
  // The 0 as third argument puts the car into maintenance, which the start button's id confirms
  // below. Without a car in maintenance there would be nothing for the video to hurry.
  ownPlayer({carJson("c1", "rookie", 0)});
  auto ads = std::make_unique<StubAds>();
  // The pointer has to be taken before the move, because afterwards the local unique_ptr is empty.
  // It must not be used once destroyForTests has run.
  StubAds* stub = ads.get();
  AdContext::initWith(std::move(ads), "me");
  auto garage = GarageUI::create([](std::shared_ptr<CarDefinition>, std::vector<SimpleItem>) {}, [] {}, nullptr, false);
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(garage->startButton()->id(), "skipmaintenance") << "a car in maintenance offers the hurry";

  garage->hurryByVideo();
  EXPECT_EQ(stub->played, 1);
  EXPECT_TRUE(garage->listensForReward());
  // A premium video (the shop's) pays: the maintenance video paid nothing.
  stub->context = AdContext::AD_CONTEXT_PREMIUM;
  // The event is sent without any data, so the garage can tell whose video paid only by the
  // manager's current ad context. That was just changed to the premium one, so the garage has to
  // stop listening without hurrying the car.
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::ON_REWARDED);
  EXPECT_FALSE(garage->listensForReward()) << "a later reward must not hurry the car for free";

  // Playing again overwrites the premium context in the stub with the one the garage passes, so
  // the reward that follows counts as the garage's own.
  garage->hurryByVideo();
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::ON_REWARDED);
  EXPECT_FALSE(garage->listensForReward()) << "its own reward ends the listening too";
  // Listening is started once more so that closing has a listener to end; after the reward above
  // there was none left.
  garage->hurryByVideo();
  GarageUI::close();
  EXPECT_FALSE(garage->listensForReward()) << "closing the garage ends the listening";
  // The ad context is shared by the whole process, so the stub is taken out again before another
  // test runs.
  AdContext::destroyForTests();
}

// Three inputs are tried: no configuration, one without a starting node, and one with a cycle
// behind its root. The first two must give an empty view, and the third must end with each node
// placed once.
TEST_F(ScreenPieces, MechanicTreeEndsOnACycleAndStaysEmptyWithoutData) {
  OccludingMechanicUpgradesView none(288, 400, nullptr);
  EXPECT_TRUE(none.columns().empty());

  // Here a and b require each other, so no node is free of requirements. The tree has nowhere to
  // begin: getFirst gives null and the view has no column.
  const nlohmann::json noRoot = {{{"id", "a"}, {"required", {"b"}}}, {{"id", "b"}, {"required", {"a"}}}};
  MechanicUpgradeConfig rootless(noRoot);
  EXPECT_EQ(rootless.getFirst(), nullptr);
  OccludingMechanicUpgradesView empty(288, 400, &rootless);
  EXPECT_TRUE(empty.columns().empty());

  // root -> a -> b -> a again (a cycle), and c needs the root twice.
  const nlohmann::json cyclic = {{{"id", "root"}, {"required", nlohmann::json::array()}},
                                 {{"id", "a"}, {"required", {"root", "b"}}},
                                 {{"id", "b"}, {"required", {"a"}}},
                                 {{"id", "c"}, {"required", {"root", "root"}}}};
  MechanicUpgradeConfig tree(cyclic);
  EXPECT_EQ(tree.getNext("root").size(), 2u) << "c is listed once although it names the root twice";
  // The columns are filled from the root outwards: root, then a and c, then b. The node after b
  // would be a again, but it already has its cell, so the walk ends with three columns. Without
  // that check the cycle would add columns for ever.
  OccludingMechanicUpgradesView view(288, 400, &tree);
  ASSERT_EQ(view.columns().size(), 3u);
  EXPECT_EQ(view.columns()[1]->views().size(), 2u);
  EXPECT_EQ(view.columns()[2]->views().size(), 1u);
  // Four ids give four cells (1 + 2 + 1), with neither a nor c doubled. The line count below is
  // only a lower bound, because a connection takes two or three segments depending on the rows:
  // four connections of at least two make 8.
  EXPECT_EQ(view.cells().size(), 4u);
  // a-root, b-a and c-root twice: every required id that has a cell gets its line.
  EXPECT_GE(view.lineCount(), 8);
  view.dispose();
}

// The returned number is the count of segments drawn into the holder, and it depends on where the
// two cells stand. Both trees are therefore built for their layout: two followers in one column in
// the first, a single chain in the second.
TEST_F(ScreenPieces, ElbowLinesHaveTwoSegmentsInOneRowAndThreeOtherwise) {
  const nlohmann::json nodes = {
      {{"id", "root"}}, {{"id", "a"}, {"required", {"root"}}}, {{"id", "b"}, {"required", {"root"}}}};
  MechanicUpgradeConfig tree(nodes);
  OccludingMechanicUpgradesView view(288, 400, &tree);
  ASSERT_EQ(view.cells().size(), 3u);
  platform::Sprite holder;
  // Cell 0 is the root and cell 1 its follower a. As a shares its column with b, it does not stand
  // in the root's row, and the line needs a third segment to change rows.
  EXPECT_EQ(UpgradeConnectionHelper::drawConnection(holder, *view.cells()[1], *view.cells()[0]), 3);
  const nlohmann::json chain = {{{"id", "root"}}, {{"id", "a"}, {"required", {"root"}}}};
  MechanicUpgradeConfig straight(chain);
  OccludingMechanicUpgradesView row(288, 400, &straight);
  // With one node in each column both cells stand in the same row, so two segments are enough.
  EXPECT_EQ(UpgradeConnectionHelper::drawConnection(holder, *row.cells()[1], *row.cells()[0]), 2);
  view.dispose();
  row.dispose();
}

// Both limits belong to the allowed range: 4 and 20 characters pass, 3 and 21 fail, and so does
// the empty name. The last name has four letters in eight bytes and must pass as well.
TEST_F(ScreenPieces, NamesOfFourToTwentyCharactersAreSent) {
  const struct {
    const char* name;
    bool sent;
  } cases[] = {{"abc", false},
               {"abcd", true},
               {"abcdefghijklmnopqrst", true},
               {"abcdefghijklmnopqrstu", false},
               {"", false},
               {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", true}};  // four letters of two bytes each
  for (const auto& c : cases) EXPECT_EQ(ChangePlayerNameView::lengthAllowed(c.name), c.sent) << c.name;
}

TEST_F(ScreenPieces, MainMenuButtonsAndTheirMarksFollowLevelAndBank) {
  // The player owns 1000 of currencyA in all cases, so an extension for 500 is affordable and one
  // for 5000 is not. The bank marks follow bankB / maxB: 0.86 gives the badge alone, 1.0 the
  // blinking too, 0.5 neither. The extension cases set the player's level above the track's (4
  // over 3); at 3 over 3 a cost of 0 causes no blinking.
  const struct {
    const char* name;
    int level, trackLevel;
    double bankB, maxB, cost;
    bool raceBlinks, myTrack, badge, blink;
  } cases[] = {
      {"level 1: the race button only", 1, 1, 0, 100, 0, false, false, false, false},
      {"level 2: the race button blinks", 2, 1, 0, 100, 0, true, false, false, false},
      {"86 % bank: badge only", 3, 3, 86, 100, 0, false, true, true, false},
      {"full bank: badge and blink", 3, 3, 100, 100, 0, false, true, true, true},
      {"half bank, an affordable extension: blink only", 4, 3, 50, 100, 500, false, true, false, true},
      {"an extension the player cannot pay: nothing", 4, 3, 50, 100, 5000, false, true, false, false},
      {"no maximum bank: no mark from the ratio", 3, 3, 50, 0, 0, false, true, false, false},
  };
  for (const auto& c : cases) {
    const nlohmann::json t = {{"_id", "own"},
                              {"level", c.trackLevel},
                              {"collectedts", Helper::getTimeInSeconds()},
                              {"bank", {{"currencyA", 0}, {"currencyB", c.bankB}, {"premium", 0}}},
                              {"maxbank", {{"currencyA", 0}, {"currencyB", c.maxB}, {"premium", 0}}},
                              {"costnextsegment", {{"currencyA", c.cost}, {"currencyB", 0}, {"premium", 0}}}};
    // The player names the track only by its id "own", so the track has to be in the game context
    // before the menu is created. Each case replaces the entry of the case before.
    GameContext::Instance()->trackModels()["own"] = std::make_shared<TrackModel>(&t);
    const nlohmann::json p = {{"_id", "me"},
                              {"level", c.level},
                              {"racetrackid", "own"},
                              {"resources", {{"currencyA", 1000}, {"currencyB", 0}, {"premium", 0}}}};
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p));
    // The checks follow directly on create, so both models must be complete by now. The menu is
    // closed at the end of each case, so that the next one starts from a new menu with its own
    // models.
    MainMenuUI::create();
    MainMenuUI* menu = MainMenuUI::instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->raceButton()->id(), "startrace");
    EXPECT_EQ(menu->raceButton()->hasBlink(), c.raceBlinks) << c.name;
    // A mismatch ends the test here, which keeps the block below from using a button that does not
    // exist. For levels 1 and 2 the missing button is the expected result.
    ASSERT_EQ(menu->myTrackButton() != nullptr, c.myTrack) << c.name;
    if (c.myTrack) {
      EXPECT_EQ(menu->myTrackButton()->hasInfoBadge(), c.badge) << c.name;
      EXPECT_EQ(menu->myTrackButton()->hasBlink(), c.blink) << c.name;
    }
    MainMenuUI::close();
  }
}

TEST_F(ScreenPieces, PlayerPageBoostButtonFollowsLevelPriceAndTrack) {
  // These rules set the two limits used below: boosting starts at level 3 and costs 5 premium.
  // They have to be in place before the first page is created.
  GameContext::Instance()->setGameRules(std::make_shared<GameRules>(
      nlohmann::json{{"minboostlevel", 3}, {"boostcost", {{"currencyA", 0}, {"currencyB", 0}, {"premium", 5}}}}));
  const struct {
    const char* name;
    int level;
    double premium;
    bool active;
    bool hasId, enabled;
  } cases[] = {
      {"below the boost level: a locked button", 2, 100, true, false, false},
      {"can pay, active track", 3, 10, true, true, true},
      {"cannot pay even with energy", 3, 1, true, true, false},
      {"inactive track", 3, 100, false, true, false},
  };
  // The level and the premium belong to the player who looks at the page, not to the rival shown
  // on it. Having 10 premium covers the cost of 5 and 1 does not, while level 2 locks the button
  // in spite of 100 premium.
  for (const auto& c : cases) {
    const nlohmann::json me = {{"_id", "me"},
                               {"playername", "Tester"},
                               {"level", c.level},
                               {"resources", {{"currencyA", 0}, {"currencyB", 0}, {"premium", c.premium}}}};
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&me));
    const nlohmann::json other = {{"_id", "rival"}, {"playername", "Rival"}, {"racetrackid", "rt"}};
    const nlohmann::json t = {{"_id", "rt"}, {"isactive", c.active}, {"owner", "rival"}};
    PlayerInfoUI::create(std::make_shared<PlayerModel>(&other), std::make_shared<TrackModel>(&t));
    PlayerInfoUI* page = PlayerInfoUI::instance();
    ASSERT_NE(page, nullptr) << c.name;
    // The id tells a locked button from one that is merely disabled: below the boost level it is
    // not "buyboost", while with too little premium or an inactive track the id stays and only the
    // press is blocked.
    EXPECT_EQ(page->boostButton()->id() == "buyboost", c.hasId) << c.name;
    EXPECT_EQ(page->boostButton()->isEnabled(), c.enabled) << c.name;
    // The expected text is the localisation key itself, as this test loads no language.
    EXPECT_EQ(page->nameView()->text()->text(), "boost.playerstrack") << "another player's page names the track";
    PlayerInfoUI::close();
  }
  // The own page shows the own name, with the change-name button.
  const nlohmann::json me = {{"_id", "me"}, {"playername", "Tester"}, {"level", 3}};
  // The same model is set as the player and handed to the page, which makes it the own page. It
  // works without a track, hence the null.
  auto own = std::make_shared<PlayerModel>(&me);
  ApplicationContext::Instance()->setPlayerModel(own);
  PlayerInfoUI::create(own, nullptr);
  EXPECT_EQ(PlayerInfoUI::instance()->nameView()->text()->text(), "Tester");
  EXPECT_NE(KButton::getButtonById("changename"), nullptr);
  PlayerInfoUI::close();
}

TEST_F(ScreenPieces, UpgradeScreenStartsOnTheFavouriteAndMarksNoRow) {
  ownPlayer({carJson("c1", "rookie"), carJson("c2", "humbleracer")});
  UpgradeCarUI::create(nullptr);
  UpgradeCarUI* screen = UpgradeCarUI::instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->selectedCar(), car("c1")) << "without a stored favourite: the first car";
  ASSERT_EQ(screen->carList()->rows().size(), 2u);
  ASSERT_NE(KButton::getButtonById("engine"), nullptr);
  // The row's press callback is called directly, with its own press area as the argument, so no
  // touch has to be simulated. The selection rebuilds the list, so the rows are fetched anew
  // afterwards and no reference to an old one is kept.
  screen->carList()->rows()[1]->pressArea()->cb()(*screen->carList()->rows()[1]->pressArea());
  EXPECT_EQ(screen->selectedCar(), car("c2"));
  EXPECT_EQ(screen->upgradeView()->car(), car("c2"));
  for (const auto& row : screen->carList()->rows()) EXPECT_FALSE(row->selected()) << "the rebuilt list marks no row";
  UpgradeCarUI::close();
}

// The upgrade rows of the garage and of the upgrade screen in both
// languages: each part's name and level on one line inside its row, off its
// right frame, and the three names at one size, as large as the longest
// ("Karosserie 1/5") fits and never far below the size asked for.
TEST_F(ScreenPieces, UpgradeRowsReadAlikeOnOneLineInEveryLanguage) {
  // The checks measure real words, so the translations must come from the game's asset folder;
  // bare keys would have other widths.
  platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
  auto checkRows = [](const CarUpgradeView& view) {
    // The value -1 means that no row has been measured yet. The first row sets the size, and the
    // other two must match it.
    float size = -1;
    for (const auto* row : {view.bodyRow().get(), view.engineRow().get(), view.tireRow().get()}) {
      const CarPartProgressLabel& label = *row->label();
      const platform::TextField& text = *label.text();
      SCOPED_TRACE(text.text());
      EXPECT_EQ(text.lines().size(), 1u);
      if (size < 0) size = text.fittedSize();
      EXPECT_FLOAT_EQ(text.fittedSize(), size) << "the rows read alike";
      EXPECT_GE(text.fittedSize(),
                TextLayoutCheck::MIN_SHARE * TextfieldFactory::getNormalTexfield(1, 1)->format().size);
      const platform::Rectangle ink = text.inkBounds();
      // The ink is measured within the text field, so the field's own x is added to compare it
      // with the label's width. The half pixel allows for rounding.
      EXPECT_LE(text.x() + ink.x + ink.width, label.width() - CarPartProgressLabel::TEXT_RIGHT_MARGIN + 0.5f)
          << "off the row's right frame";
      // The button's bounds are asked for in the row's coordinates, the same in which the label's
      // x and width are read.
      const platform::Rectangle hint = row->hintButton()->getBounds(row);
      EXPECT_LE(label.x() + label.width(), hint.x + 0.5f) << "the hint button stands beside the row";
    }
  };
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    // The provider is made anew for each language, so no text of "en" can remain when "de" is
    // checked.
    LocaProvider::destroyForTests();
    LocaProvider::init();
    bool loaded = false;
    LocaProvider::Instance()->loadForDeviceLanguage(language, [&](bool ok) { loaded = ok; });
    // The result arrives through the callback, so time has to pass before the flag is read. The
    // screens are created only after that, since their labels must be built with the loaded texts.
    advanceMs(10);
    ASSERT_TRUE(loaded);
    ownPlayer({carJson("c1", "rookie")});
    {
      SCOPED_TRACE("garage");
      auto garage =
          GarageUI::create([](std::shared_ptr<CarDefinition>, std::vector<SimpleItem>) {}, [] {}, nullptr, false);
      ASSERT_NE(garage, nullptr);
      checkRows(*garage->details()->upgradeView());
      GarageUI::close();
    }
    {
      SCOPED_TRACE("upgrade screen");
      UpgradeCarUI::create(nullptr);
      ASSERT_NE(UpgradeCarUI::instance(), nullptr);
      checkRows(*UpgradeCarUI::instance()->upgradeView());
      UpgradeCarUI::close();
    }
  }
  // The provider is removed at the end so that the German texts do not reach later tests.
  LocaProvider::destroyForTests();
}
