/*
 * Drives a NameGenerator draw by draw, tallying each result into RunCounts, handing listed rows to
 * the caller's sink and recording why the run ended. step draws until the end or a time budget,
 * finish steps with no budget, and stop ends the generator and the run together.
 */
#include "naming/generationrun.h"

namespace hmf::naming {

GenerationRun::GenerationRun(NameGenerator& generator, int drawLimit)
    : m_generator(generator), m_drawLimit(drawLimit),
      m_end(generator.running() ? RunEnd::Going : RunEnd::Stopped)
{
}

void GenerationRun::step(const DrawSettings& settings, std::chrono::steady_clock::duration budget,
                         const RowSink& onRow)
{
    const auto started = std::chrono::steady_clock::now();
    while (m_end == RunEnd::Going) {
        m_generator.draw(settings, m_result);
        if (!m_result.drawn) {
            // Stopped on the generator itself, or started again for another run.
            m_end = RunEnd::Stopped;
            break;
        }
        ++m_counts.drawn;
        if (m_result.leftOut) {
            ++m_counts.leftOut;
            m_counts.leftOutSound += m_result.assessment.homophoneFault;
            m_counts.leftOutCharacter += m_result.assessment.outsideTable;
        } else if (!m_result.duplicate && !m_result.title.empty()) {
            ++m_counts.listed;
            m_counts.kept += m_result.candidate;
            onRow(m_result);
        }
        // The generator ended the run itself: a failed fault status wins, then a duplicate streak
        // past the limit, otherwise its own draw cap.
        if (m_result.finished) {
            m_status = m_generator.fault();
            if (!m_status)
                m_end = RunEnd::Fault;
            else if (m_generator.duplicateStreak() > NameGenerator::kMaxDuplicateStreak)
                m_end = RunEnd::Duplicates;
            else
                m_end = RunEnd::DrawLimit;
        } else if (m_counts.drawn >= m_drawLimit) {
            // Reaching this run's own limit also stops the generator.
            m_generator.stop();
            m_end = RunEnd::DrawLimit;
        }
        // The budget is checked only after a draw, so even a zero budget makes one draw.
        if (std::chrono::steady_clock::now() - started >= budget)
            break;
    }
}

void GenerationRun::finish(const DrawSettings& settings, const RowSink& onRow)
{
    step(settings, std::chrono::steady_clock::duration::max(), onRow);
}

void GenerationRun::stop()
{
    // A run that has already ended keeps the reason it recorded.
    if (m_end != RunEnd::Going)
        return;
    m_generator.stop();
    m_end = RunEnd::Stopped;
}

} // namespace hmf::naming
