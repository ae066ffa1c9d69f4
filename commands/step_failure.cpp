/*
 * Rethrows a caught exception so that the first matching handler picks the command's ending; a
 * null pointer must not be passed.
 */
#include "commands/step_failure.h"

#include "link/hid_framing.h"
#include "link/link_error.h"
#include "protocol/command_refused.h"

CommandOutcome endingOfFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const StepFailed& step) {
        return step.ending();
    } catch (const CommandRefused& refusal) {
        return refusedEnding(refusal.command());
    } catch (const HidCommandError& unframable) {
        return invalidInputEnding(QString(), QString::fromUtf8(unframable.what()));
    } catch (const std::exception& error) {
        // Has to come after the StepFailed handler: that type is a std::exception too, and its own
        // ending would be lost here.
        return linkLostEnding(QString::fromUtf8(error.what()));
    } catch (...) {
        return linkLostEnding(QStringLiteral("an unknown failure"));
    }
}
