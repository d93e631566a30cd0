// libFuzzer target for the file kinds told from content: the input is the
// whole file. Detection, every reader, settling each scan's grid (with and
// without a new step) and making it a pattern value must hold up on any
// bytes, and must agree with one another:
//   - the kind detected reads the bytes without a wrong_kind problem;
//   - a reader that finds no problem gives at least one scan, each with as
//     many angles as intensities when it has an angle per point, and as many
//     errors as intensities where it has errors;
//   - a settled scan has no angles left; a regridded one lies within the
//     point limit plus one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/scans/scan_grid.h"
#include "input/scans/scan_kinds.h"

namespace {

// Far more than a fuzzed file makes, and small enough to be quick.
constexpr std::size_t point_limit = 100000;

void check(bool condition) {
    if (!condition) std::abort();
}

void settle_and_put(Scan scan, std::optional<float> new_step) {
    std::string why;
    const GridOutcome outcome = settle_grid(scan, new_step, point_limit, why);
    if (outcome == GridOutcome::uneven) {
        check(!why.empty());
        return;
    }
    check(!scan.angle_per_point);
    if (scan.intensity.size() > point_limit) return;
    const std::size_t n = scan.intensity.size();
    const bool with_errors = !scan.error.empty();
    const Pattern pattern = pattern_from_scan(std::move(scan), "fuzz", with_errors);
    check(pattern.n == static_cast<std::int32_t>(n) && pattern.count.size() == n);
    check(pattern.error.size() == (with_errors ? n : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ScanKind* detected = detect_scan_kind(bytes);
    for (const ScanKind& kind : scan_kinds()) {
        const ScanFile file = kind.read(bytes);
        if (&kind == detected) check(file.problem != ScanFileProblem::wrong_kind);
        if (file.problem != ScanFileProblem::none) {
            check(!file.message.empty());
            continue;
        }
        check(!file.scans.empty());
        for (const Scan& scan : file.scans) {
            if (scan.angle_per_point) check(scan.angles.size() == scan.intensity.size());
            check(scan.error.empty() || scan.error.size() == scan.intensity.size());
            settle_and_put(scan, std::nullopt);
            // A new step of about a sixty-fourth of the range: a grid of a few
            // dozen points, so that each input runs quickly, but never so fine
            // that a wide range needs more than the point limit.
            float new_step = 0.05f;
            if (scan.angle_per_point && scan.angles.size() >= 2) {
                const double wide = (scan.angles.back() - scan.angles.front()) / 64.0;
                if (wide > 0.05 && wide < 1e30) new_step = static_cast<float>(wide);
            }
            settle_and_put(scan, new_step);
        }
    }
    return 0;
}
