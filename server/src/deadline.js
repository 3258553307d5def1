// One pending deadline that can be frozen while a player is away and resumed with what was left.
export class Deadline {
  #clock;
  #handle = null;
  #onExpire = null;
  #endsAt = 0;
  #frozenLeft = null;

  /** clock: { now(), setTimeout(fn, ms), clearTimeout(handle) }. */
  constructor(clock) {
    this.#clock = clock;
  }

  start(ms, onExpire) {
    this.clear();
    this.#onExpire = onExpire;
    this.#frozenLeft = null;
    this.#arm(ms);
  }

  freeze() {
    if (this.#handle === null) return;
    this.#frozenLeft = this.remainingMs();
    this.#clock.clearTimeout(this.#handle);
    this.#handle = null;
  }

  resume() {
    if (this.#frozenLeft === null || this.#onExpire === null) return;
    const left = this.#frozenLeft;
    this.#frozenLeft = null;
    this.#arm(left);
  }

  clear() {
    if (this.#handle !== null) this.#clock.clearTimeout(this.#handle);
    this.#handle = null;
    this.#onExpire = null;
    this.#frozenLeft = null;
  }

  remainingMs() {
    if (this.#frozenLeft !== null) return this.#frozenLeft;
    if (this.#handle === null) return 0;
    return Math.max(0, this.#endsAt - this.#clock.now());
  }

  #arm(ms) {
    this.#endsAt = this.#clock.now() + ms;
    this.#handle = this.#clock.setTimeout(() => {
      const fire = this.#onExpire;
      this.#handle = null;
      this.#onExpire = null;
      fire?.();
    }, ms);
  }
}
