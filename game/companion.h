// The player's companion beside the game, each idea in a header of its own:
// the settings kept (game/kept_settings.h), the statistics of the records
// (game/statistics.h), the record of every game (game/recording.h), the
// position kept for resuming (game/position_keeping.h) and a failure said
// once (game/complaints.h). Where each is kept is the host's (game/host.h).
#pragma once

#include "game/complaints.h"
#include "game/kept_settings.h"
#include "game/position_keeping.h"
#include "game/recording.h"
#include "game/statistics.h"
