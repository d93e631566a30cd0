// Everything the dialogue keeps from one step of its run to the next: the
// pattern record, the Daresbury angles, the combination of the patterns read
// and the space regridding builds in. One value, owned by the run.
#pragma once

#include "input/combination.h"
#include "pattern/pattern_record.h"

struct DialogueState {
    /// The one pattern the dialogue works on. Each pattern is read over the
    /// cells of the one before: what a file leaves out keeps its value.
    PatternRecord record;
    /// The angles of the Daresbury data records, kept between reads as the
    /// record's cells are.
    float daresbury_angles[point_limit];

    /// The patterns combined so far. The pattern read last waits in the
    /// record, with its weights, until the next one is read or the
    /// combination ends; the last one is then combined straight into the
    /// record, so that a run of one pattern never touches the combination.
    Combination combination;
    CombinationWeights waiting_weights;
    bool pattern_waiting = false;

    /// Regridding builds the new intensities here before they replace the
    /// old ones, which it reads to the end.
    float regridded[point_limit];
};
