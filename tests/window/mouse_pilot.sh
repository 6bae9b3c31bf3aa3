#!/bin/bash
# The real program played alone with the mouse, with real X pointer events:
# the language and the name are chosen, "Start game" and Next start a solo
# game, Escape skips the story, and the pointer is put on one point of the
# window after another: the ship flies to each. The game logs nothing of its
# ship while it is played, so the screenshots tell where it is: the densest
# patch of bright pixels in the lower half of the play field (the stars are
# points; the boss and the wave titles stay in the upper half, the lives
# panel below it). Screenshots go to the build folder.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"

lowerField="-400 -200 400 0"

startToMainMenu
startSoloGame

# Points in design units (origin in the middle of the picture, y up), each
# in another direction from the last.
step=8
for point in "-250 -150" "250 -150" "0 -100" "-120 -60" "150 -120"; do
    pointAt $point
    checkedShot "$step-ship-at-${point// /,}" drawn spot $lowerField $point ||
        fail "the ship did not fly to the pointer at $point"
    step=$((step + 1))
done

closeCleanly
echo "mouse pilot: ok"
