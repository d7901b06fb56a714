#pragma once

// The drawing order of every screen's widgets, bottom first; what lies on a plate draws one above it.
// The board's screens and level select share it, so a panel, a fade or an advertisement keeps its
// place over whatever any screen puts under it.
struct UiLayer {
    enum : int {
        Backdrop = 0,   // level select's backdrop
        HudPlate = 10,  // the board's status plates and its pause button
        HudContent = 11,
        HudMessage = 12,
        Panel = 20,  // the board's pause, level-complete and game-over panels
        Tile = 20,   // level select's tiles, under its bands
        TileContent = 21,
        GameComplete = 30,  // over the level-complete panel it follows
        Band = 30,          // level select's header and footer, over a row half scrolled out
        BandContent = 31,
        Reminder = 35,  // over the first row of levels, under the options and scores screens
        ReminderContent = 36,
        Help = 40,  // the help page, over every board panel
        Options = 40,
        OptionsContent = 41,
        OptionsHelp = 42,
        ScoresBackdrop = 50,  // above the options screen
        ScoresPlate = 51,
        ScoresContent = 52,
        ScoresTileContent = 53,
        Offer = 60,  // a shared level's offer, over every screen of level select
        OfferContent = 61,
        MyLevelsBackdrop = 50,  // the scores screen's place: the two never show together
        MyLevelsPlate = 51,
        MyLevelsContent = 52,
        MyLevelsTileContent = 53,
        MyLevelsAsk = 56,  // a question or a name asked for over the page
        MyLevelsAskContent = 57,
        Fade = 100,
        AdBanner = 190,  // over every panel and the fade
        AdCover = 200,
    };
};
