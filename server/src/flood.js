// A token bucket per client: a steady rate with a small burst. Past it, messages are refused.
export class FloodGate {
  #tokens;
  #last;

  constructor(perSecond, burst, now = Date.now) {
    this.perSecond = perSecond;
    this.burst = burst;
    this.now = now;
    this.#tokens = burst;
    this.#last = now();
  }

  /** True when the message may pass; spends one token. */
  admit() {
    const t = this.now();
    this.#tokens = Math.min(this.burst, this.#tokens + ((t - this.#last) / 1000) * this.perSecond);
    this.#last = t;
    if (this.#tokens < 1) return false;
    this.#tokens -= 1;
    return true;
  }
}
