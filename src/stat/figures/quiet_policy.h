#pragma once
#include <boost/math/policies/policy.hpp>

// Boost.Math throws on a domain error or an overflow by default; drawstat's figures take a NaN or
// an infinity in the result instead, which the report prints as it is. `More` adds a distribution's
// own settings, such as how a discrete quantile is rounded.
template <class... More>
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>, More...>;
