// The shaper's loops, included by Shaper.cpp once for every instruction set it is built for,
// each time inside a namespace of its own that first sets twoSamplesAtOnce (whether the steps
// without a chain go two samples at a time in four-lane vectors). Lane by lane every build runs
// the same IEEE operations in the same order, so they all give the same bits.

template <typename Vector>
constexpr Vector splat (double value) noexcept
{
    if constexpr (sizeof (Vector) == sizeof (Lanes))
        return Vector { value, value };
    else
        return Vector { value, value, value, value };
}

template <typename Vector>
Vector load (const Lanes* from) noexcept
{
    Vector v;
    std::memcpy (&v, from, sizeof v);
    return v;
}

template <typename Vector>
void save (Lanes* to, Vector v) noexcept
{
    std::memcpy (to, &v, sizeof v);
}

/** Narrows one sample of both lanes into the channels; a mono block drops the second lane. */
void store (Lanes value, float* left, float* right, int index) noexcept
{
    const auto narrowed = __builtin_convertvector (value, FloatLanes);
    left[index] = narrowed[0];

    if (right != nullptr)
        right[index] = narrowed[1];
}

/** tanhApprox on every lane, without a branch: the rational is worked out everywhere and the
    lanes beyond the knee take the limit instead, the same values the scalar form returns. */
template <typename Vector>
Vector tanhApproxLanes (Vector a) noexcept
{
    const auto rational = tanhRational (a, [] (double c) { return splat<Vector> (c); });
    const auto limit = splat<Vector> (tanhApproxLimit);
    return a > tanhApproxKnee ? limit : (a < -tanhApproxKnee ? -limit : rational);
}

/** The step that carries nothing from sample to sample, for one or two samples of both
    channels: the drive with its odd and even terms, from the input and the 90 Hz state. */
template <typename Vector>
void shapeSamples (const Lanes* inputs, const Lanes* lows, Lanes* withOdd, Lanes* evenTerm, Vector drive, Vector odd) noexcept
{
    const auto x = load<Vector> (inputs);
    const auto u = x - lowRemoved * load<Vector> (lows);
    const auto a = drive * u;
    const auto t = tanhApproxLanes (a);

    save (withOdd, x + odd * (t - a));
    save (evenTerm, a * t);
}

// Each oversampled sample is shaped in three steps: the first carries the 90 Hz state from
// sample to sample; the second does the costly part (the rational with its division), which
// depends on nothing from the neighbouring samples; the third carries the even-term and residual
// states. One loop runs the first step some samples ahead of the second and the second ahead of
// the third, so the three short chains from sample to sample and the long path through the
// division all run side by side; a single straight pass would wait on that whole path at every
// sample. Every value is still the same operations in the same order, so the residual is bit
// for bit the same.
constexpr int lookAhead = 16;  // samples between one step and the next
constexpr int ringLength = 64; // more than two look-aheads and one record
constexpr int ringMask = ringLength - 1;

bool isSilent (const ElementParams& p) noexcept { return p.shaperGain <= silentShaperGain; }

template <bool stereo, int osOrder>
void shapeLanes (ShaperState& leftState, ShaperState& rightState, float* left, float* right,
                 int numSamples, const ElementParams* params) noexcept
{
    constexpr int perRecord = 1 << osOrder;
    constexpr int distance = lookAhead >> osOrder; // in records
    const auto numRecords = numSamples >> osOrder;

    const auto lowCoef = lanes (leftState.lowCoef, rightState.lowCoef);
    const auto evenCoef = lanes (leftState.evenCoef, rightState.evenCoef);
    auto low = lanes (leftState.lowState, rightState.lowState);
    auto even = lanes (leftState.evenState, rightState.evenState);
    auto residual = lanes (leftState.residualState, rightState.residualState);

    // What one step leaves for the next, by sample modulo the ring: the input, the 90 Hz state
    // after the sample, the input with the odd term added, and the even-order term before its
    // DC blocker.
    alignas (sizeof (Quad)) Lanes inputs[ringLength];
    alignas (sizeof (Quad)) Lanes lows[ringLength];
    alignas (sizeof (Quad)) Lanes withOdd[ringLength];
    alignas (sizeof (Quad)) Lanes evenTerm[ringLength];

    float* const rightOrNull = stereo ? right : nullptr;

    const auto carryLow = [&] (int record)
    {
        for (int k = record * perRecord; k < (record + 1) * perRecord; ++k)
        {
            const auto x = lanes (static_cast<double> (left[k]), stereo ? static_cast<double> (right[k]) : 0.0);
            inputs[k & ringMask] = x;
            low += (x - low) * lowCoef;
            lows[k & ringMask] = low;
        }
    };

    const auto shape = [&] (int record)
    {
        const auto& p = params[record];

        if (isSilent (p))
            return;

        // With wide vectors, a record of two or four samples goes two samples at a time.
        using Vector = std::conditional_t<twoSamplesAtOnce && perRecord >= 2, Quad, Lanes>;
        constexpr int step = static_cast<int> (sizeof (Vector) / sizeof (Lanes));
        const auto drive = splat<Vector> (p.shaperGain * p.transientGain);
        const auto odd = splat<Vector> (p.oddAmount);

        for (int k = record * perRecord; k < (record + 1) * perRecord; k += step)
        {
            const auto slot = k & ringMask;
            shapeSamples (inputs + slot, lows + slot, withOdd + slot, evenTerm + slot, drive, odd);
        }
    };

    const auto carryResidual = [&] (int record)
    {
        const auto& p = params[record];
        const auto first = record * perRecord;

        if (isSilent (p))
        {
            for (int k = first; k < first + perRecord; ++k)
            {
                even += (0.0 - even) * evenCoef;
                residual = lanes (0.0, 0.0);
                store (residual, left, rightOrNull, k);
            }

            return;
        }

        const auto evenWeight = both (p.evenAmount * p.levelScale);
        const auto residualCoef = both (p.residualCoef);

        if (p.stageBlend > 0.0)
        {
            const auto stageGain = both (p.stageGain);
            const auto bias = both (p.levelScale * p.biasAmount);
            const auto stageBlend = both (p.stageBlend);
            const auto stageBias = both (p.stageBias);
            const auto stageNorm = both (p.stageNorm);

            for (int k = first; k < first + perRecord; ++k)
            {
                const auto e = evenTerm[k & ringMask];
                even += (e - even) * evenCoef;
                auto y = withOdd[k & ringMask] + evenWeight * (e - even);
                const auto v = stageGain * y + bias;
                y += stageBlend * ((tanhApproxLanes (v) - stageBias) * stageNorm - y);
                residual += ((y - inputs[k & ringMask]) - residual) * residualCoef;
                store (residual, left, rightOrNull, k);
            }
        }
        else
        {
            for (int k = first; k < first + perRecord; ++k)
            {
                const auto e = evenTerm[k & ringMask];
                even += (e - even) * evenCoef;
                const auto y = withOdd[k & ringMask] + evenWeight * (e - even);
                residual += ((y - inputs[k & ringMask]) - residual) * residualCoef;
                store (residual, left, rightOrNull, k);
            }
        }
    };

    // A record's input is read two look-aheads before its residual is stored over it.
    for (int record = -2 * distance; record < numRecords; ++record)
    {
        if (record + 2 * distance < numRecords)
            carryLow (record + 2 * distance);

        if (record + distance >= 0 && record + distance < numRecords)
            shape (record + distance);

        if (record >= 0)
            carryResidual (record);
    }

    leftState.lowState = low[0];
    leftState.evenState = even[0];
    leftState.residualState = residual[0];

    if constexpr (stereo)
    {
        rightState.lowState = low[1];
        rightState.evenState = even[1];
        rightState.residualState = residual[1];
    }
}

template <bool stereo>
void shapeAtOrder (ShaperState& leftState, ShaperState& rightState, float* left, float* right,
                   int numSamples, const ElementParams* params, int osOrder) noexcept
{
    switch (osOrder)
    {
        case 0: shapeLanes<stereo, 0> (leftState, rightState, left, right, numSamples, params); break;
        case 1: shapeLanes<stereo, 1> (leftState, rightState, left, right, numSamples, params); break;
        default: shapeLanes<stereo, 2> (leftState, rightState, left, right, numSamples, params); break;
    }
}
