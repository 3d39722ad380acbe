#pragma once
// A result the player could act on (a card turned, a reel stopped, a payout
// shown) is shown only once the write that holds it is on disk: killing the
// app at the reveal can then never undo the round. The write itself runs on
// the save's writer thread, so the frames go on meanwhile.
#include <functional>

#include "kit/node.h"
#include "services/save.h"

/// Runs `show` once every version `save` has handed to the disk so far has
/// landed: at once when it has, else on the first frame after (polled by a
/// frame timer of `owner`, so it dies with it and waits while it is paused).
void when_saved(Node& owner, Save& save, std::function<void()> show);
