/*
 * Looks once per call for a warning that is due, notes it in the record, then shows it with a
 * callback for the user's refusal. The settings are read anew each time, so a change counts from
 * the next check. The callback goes through declineWarning(), which reads the clock again because
 * the answer may come much later.
 */
#include "schedule/WarningCheck.h"

#include "platform/Diagnostics.h"
#include "platform/SettingValues.h"
#include "schedule/WallMinutes.h"

namespace lullmark {
namespace {

constexpr long long FewestMinutes = 1;
constexpr long long MostMinutes = 60;

} // namespace

WarningCheck::WarningCheck(const ScheduleList& list, Clock& clock, SettingsStore& settings,
                           WarnedRecord& record, Warnings& warnings)
    : list_(list)
    , clock_(clock)
    , settings_(settings)
    , record_(record)
    , warnings_(warnings) {}

void WarningCheck::check() {
    if (!readYesNo(settings_, setting::WarnBeforeActing)) {
        return;
    }
    const auto lead = static_cast<int>(
        readWholeNumberWithin(settings_, setting::WarnMinutes, FewestMinutes, MostMinutes));
    const LocalTime now = clock_.now();
    // Comes before warningDue(), which is handed the record, so that it sees what another program
    // has already warned of.
    record_.reload();
    const auto warning = warningDue(list_.lines(), now, lead, record_);
    if (!warning) {
        return;
    }
    // Noted before it is shown; a failed write is only logged, and the warning still appears.
    if (const auto failure = record_.markWarned(warning->minute, warning->entries)) {
        writeDiagnostic("cannot write " + record_.path() + " (" + *failure +
                        "); another Lullmark program may warn of the same entries");
    }
    // Shown until the minute it warns of has passed.
    const auto shownFor =
        std::chrono::seconds(warning->minute.epochSeconds + 60 - now.epochSeconds);
    // The callback holds its own copy of the warning but only a pointer to this object, which must
    // therefore outlive it.
    warnings_.warn(warningText(*warning), shownFor, [this, declined = *warning] {
        if (const auto failure = declineWarning(declined, clock_, record_, warnings_)) {
            writeDiagnostic("cannot write " + record_.path() + " (" + *failure +
                            "); only this program knows that the entries are "
                            "declined");
        }
    });
}

std::optional<std::string> declineWarning(const Warning& warning, Clock& clock,
                                          WarnedRecord& record, Warnings& warnings) {
    // An answer within the minute itself is already too late. It returns no reason, so the caller
    // does not log a failed write.
    if (wallMinute(clock.now()) >= wallMinute(warning.minute)) {
        warnings.tell("The answer came after " + dialTime(warning.minute) +
                      " had begun, too late to change what Lullmark does then.");
        return std::nullopt;
    }
    return record.markDeclined(warning.minute, warning.entries);
}

} // namespace lullmark
