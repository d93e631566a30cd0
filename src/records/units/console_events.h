// Console control events: control-C, control-BREAK and the closing of the window.
#pragma once

/// Has the console control events end the run with their report line, on a
/// thread of their own. Where that thread cannot be had the run goes on and
/// the events keep the system's own handling. Only the first call does anything.
void start_console_event_handling();
