// The dialogue: one pass of the conversion run, from the banner to the stop.
#include "run/dialogue.h"

#include <cstdint>
#include <memory>

#include "input/combination.h"
#include "records/units/console_events.h"
#include "records/formats/fixed_layout_write.h"
#include "records/units/run_end.h"
#include "records/units/units.h"
#include "run/dialogue_steps.h"
#include "run/file_preparation.h"
#include "run/unit_reads.h"
#include "run/unit_text.h"

namespace {

// Every question has a variable of its own, 0 at the start of the run. An
// answer of "/" or a null value leaves the variable as it was, so the input
// kind and the add-another answer keep their values from the previous pass.
std::int32_t input_kind = 0;
std::int32_t add_another = 0;
std::int32_t offset_answer = 0;
std::int32_t scale_answer = 0;
std::int32_t regrid_answer = 0;
std::int32_t group_size = 0;
float constant = 0.0f;
float factor = 0.0f;
float new_step = 0.0f;
float closing_number = 0.0f;
CombinationWeights weights;

constexpr LayoutItem banner[] = {
    text("         POWCONV   (by Zephrolind)"), end_record(),
    text("      is a program for tranforming powder data files"), end_record(),
    text("      such as .dat obtained from the TEXOL program"), end_record(),
    text("      applied on Siemens .raw files."), end_record(),
    text("         The starting .dat must be :"), end_record(),
    text("                 TITLE"), end_record(),
    text("                 N of points"), end_record(),
    text("                 2-theta starting angle"), end_record(),
    text("                 Step in 2-theta"), end_record(),
    text("                 Intensities, in free format"), end_record(),
    text("                                                   "), end_record(),
    text("         The output will be a .rit file in DBW Format"), end_record(),
    text("         readable by GRAFEX :"), end_record(),
    text("         2-theta-zero, step, 2-theta-end, TITLE   as 3F8.3,56A1"), end_record(),
    text("         Intensities                              as 8(F7.0,1X)"), end_record(),
    text("         and also a .uxd file will be created"), end_record(),
};

constexpr LayoutItem closing_lines[] = {
    text("   Thanks for using POWCONV"), end_record(),
    text("     Care to rounding errors on 2-theta-end..."), end_record(),
    text("   Please type any number and a return to stop"),
};

// A prompt leaves the cursor behind its text; the answer follows on the same line.
constexpr LayoutItem name_prompt[] = {text("  entry .dat file (no extension) ??"), no_line_end()};
constexpr LayoutItem kind_prompt[] = {text("  Daresbury (1) or Siemens (2) or XY (3) ??"), no_line_end()};
constexpr LayoutItem add_prompt[] = {text("  Add another pattern ? YES=1, NO=0"), no_line_end()};
constexpr LayoutItem weights_prompt[] = {text("  Y=(Y1*C1+Y2*C2)/C3  C1, C2, C3 ?"), no_line_end()};
constexpr LayoutItem offset_prompt[] = {text("  Add a constant to the intensity (No=1, Yes=0)?"), no_line_end()};
constexpr LayoutItem constant_prompt[] = {text("  Value of this constant ?"), no_line_end()};
constexpr LayoutItem scale_prompt[] = {text("  Y=Y*A (No=1, Yes=0)?"), no_line_end()};
constexpr LayoutItem factor_prompt[] = {text("  Value of A ?"), no_line_end()};
constexpr LayoutItem regrid_prompt[] = {text("  Change the step and interpolate (No=1, Yes=0) ?"), no_line_end()};
constexpr LayoutItem step_prompt[] = {text("  New step ?"), no_line_end()};
constexpr LayoutItem sum_prompt[] = {text("  Sum N points in one ? Yes=N, No=0"), no_line_end()};

void say(Layout layout) { write_layout_to_unit(console_output_unit, layout); }

void ask_integer(Layout prompt, std::int32_t& answer) {
    say(prompt);
    const InItem item[] = {int_place(answer)};
    read_free_format(console_input_unit, item);
}

void read_real(float& answer) {
    const InItem item[] = {real_place(answer)};
    read_free_format(console_input_unit, item);
}

void ask_real(Layout prompt, float& answer) {
    say(prompt);
    read_real(answer);
}

// Reads patterns and combines them until the user ends the input.
void read_and_combine_patterns(DialogueState& state) {
    for (;;) {
        say(name_prompt);
        prepare_output_files();
        ask_integer(kind_prompt, input_kind);
        read_and_combine(state, input_kind, weights);

        ask_integer(add_prompt, add_another);
        if (add_another == 0) return;
        say(weights_prompt);
        const InItem weight_items[] = {real_place(weights.c1), real_place(weights.c2), real_place(weights.c3)};
        read_free_format(console_input_unit, weight_items);
        if (add_another == 1) continue;
        // Any other answer ends the input; the prompt shows once more and the
        // weights just typed are never used.
        say(weights_prompt);
        return;
    }
}

// The optional steps, each skipped only by its one "no" value. The answers
// are all taken before the steps run; no step reads the console or fails
// before the last answer, so the run looks the same as if each step ran
// right after its answer.
void process_pattern_as_asked(DialogueState& state) {
    ProcessingSteps steps;
    ask_integer(offset_prompt, offset_answer);
    if (offset_answer != 1) {
        ask_real(constant_prompt, constant);
        steps.constant = constant;
    }
    ask_integer(scale_prompt, scale_answer);
    if (scale_answer != 1) {
        ask_real(factor_prompt, factor);
        steps.factor = factor;
    }
    ask_integer(regrid_prompt, regrid_answer);
    if (regrid_answer != 1) {
        ask_real(step_prompt, new_step);
        steps.new_step = new_step;
    }
    ask_integer(sum_prompt, group_size);
    steps.group_size = group_size;
    process_record(state, steps);
}

}  // namespace

void run_conversion() {
    start_console_event_handling();
    say(banner);
    // The state of the run, every cell 0 at the start; too large for the stack.
    const std::unique_ptr<DialogueState> state = std::make_unique<DialogueState>();
    start_combination(*state);
    weights = CombinationWeights{};

    read_and_combine_patterns(*state);
    finish_combination(*state);
    process_pattern_as_asked(*state);
    write_output_files(*state);

    say(closing_lines);
    read_real(closing_number);  // its value is not used
    stop_run();
}
